// zorvel-check: tries the search script of the current folder once, as the band reads it, and
// says what each entry gave; or suggests the entries that cut a headline out of a page. For
// people who write search scripts.
//   zorvel-check [--json]
//   zorvel-check --suggest ADDRESS [HEADLINE] [--count N] [--caption CAPTION] [--json]
//   zorvel-check --headlines ADDRESS [--json]
// Exit status: 0 when every page was fetched (or markers were found, or headlines listed), 1 when
// one failed (or none were found), 2 when the script cannot be read or the command line is wrong.
#include "ScriptCheck.h"
#include "SuggestCheck.h"
#include "TerminalText.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptReader.h"
#include "http/HttpClient.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: zorvel-check [--json]\n"
    "       zorvel-check --suggest ADDRESS [HEADLINE] [--count N] [--caption CAPTION] [--json]\n"
    "       zorvel-check --headlines ADDRESS [--json]\n";

constexpr const char* kHelp =
    "Tries the search script of the current folder (Zorvel.ini, then monzorvel.ini) once, as\n"
    "the band reads it, and says what each entry gave.\n"
    "\n"
    "  --json                 print the report as JSON\n"
    "  --suggest ADDRESS [HEADLINE]\n"
    "                         fetch the page as the band does and suggest a page entry, a title\n"
    "                         entry and a link entry whose markers cut exactly this headline\n"
    "                         (as it reads on the page; by default the first of the page's main\n"
    "                         list) and its link out of it; prints the fragment to add to\n"
    "                         monzorvel.ini and what it extracts\n"
    "  --count N              with --suggest: a title and a link entry for each of N consecutive\n"
    "                         headlines of the list, from the asked one on (1 to 20; default 1)\n"
    "  --caption CAPTION      the caption of the suggested title entries (default: the host)\n"
    "  --headlines ADDRESS    list the headlines the page offers, in page order, its main list\n"
    "                         first, each with the link the band would open; for a page that\n"
    "                         advertises a feed, the feed's items\n"
    "  --help                 print this help\n"
    "\n"
    "Exit status: 0 when every page was fetched, when markers were suggested, or when headlines\n"
    "were listed; 1 when a page failed, when no markers could be suggested (the reason is\n"
    "printed) or when the page offers no headline; 2 when the script cannot be read or the\n"
    "command line is wrong.\n";

constexpr std::size_t kMostHeadlines = 20;

struct Options {
    bool json = false;
    std::optional<zorvel::SuggestionRequest> suggest;
    std::optional<std::string> headlines;
};

// A count of headlines, 1 to kMostHeadlines.
std::optional<std::size_t> CountOf(const std::string& text) {
    int count = 0;
    if (!zorvel::ParseWholeNumber(text, count) || count < 1 ||
        static_cast<std::size_t>(count) > kMostHeadlines)
        return std::nullopt;
    return static_cast<std::size_t>(count);
}

// Reads the command line; nullopt when it is wrong. Texts arrive in UTF-8.
std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    std::optional<std::string> caption;
    std::optional<std::size_t> count;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--suggest" && i + 1 < argc && !options.suggest) {
            options.suggest = zorvel::SuggestionRequest{zorvel::Utf8ToCp1252(argv[++i]), "", ""};
            // The headline is optional: what follows the address is one unless it is an option.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--"))
                options.suggest->headline = zorvel::Utf8ToCp1252(argv[++i]);
        } else if (argument == "--headlines" && i + 1 < argc && !options.headlines) {
            options.headlines = zorvel::Utf8ToCp1252(argv[++i]);
        } else if (argument == "--count" && i + 1 < argc && !count) {
            count = CountOf(argv[++i]);
            if (!count) return std::nullopt;
        } else if (argument == "--caption" && i + 1 < argc) {
            caption = zorvel::Utf8ToCp1252(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    if ((caption || count) && !options.suggest) return std::nullopt;
    if (options.suggest && options.headlines) return std::nullopt;
    if (caption) options.suggest->caption = *caption;
    if (count) options.suggest->count = *count;
    return options;
}

// Readable text goes out in the terminal's codeset; JSON stays UTF-8, as JSON must.
enum class Output { Text, Json };

Output OutputOf(bool json) {
    return json ? Output::Json : Output::Text;
}

void Print(const std::string& utf8, Output output, std::FILE* stream) {
    const std::string text = output == Output::Json ? utf8 : zorvel::check::ForTerminal(utf8);
    std::fwrite(text.data(), 1, text.size(), stream);
}

int Suggest(const zorvel::SuggestionRequest& request, bool json) {
    using namespace zorvel;
    HttpClient http(kFetchUserAgent, [] {});
    const auto report = check::SuggestFromPage(http, request);
    const auto text =
        json ? check::FormatSuggestionJson(report) : check::FormatSuggestionText(report, request.count);
    Print(text, OutputOf(json), report.suggestion.found || json ? stdout : stderr);
    return report.suggestion.found ? 0 : 1;
}

int ListHeadlines(const std::string& address, bool json) {
    using namespace zorvel;
    HttpClient http(kFetchUserAgent, [] {});
    const auto check = check::ListHeadlinesOfPage(http, address);
    const bool listed = check.report.read && !check.Listed().empty();
    const auto text = json ? check::FormatHeadlinesJson(check) : check::FormatHeadlinesText(check);
    Print(text, OutputOf(json), listed || json ? stdout : stderr);
    return listed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zorvel;
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    const auto options = ReadOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options->suggest) return Suggest(*options->suggest, options->json);
    if (options->headlines) return ListHeadlines(*options->headlines, options->json);

    SearchScript script;
    const auto entries = ReadSearchScript(std::filesystem::current_path(), script);
    if (!entries) {
        Print(Cp1252ToUtf8(entries.error().message) + "\n", Output::Text, stderr);
        return 2;
    }
    if (*entries == 0) {
        Print(std::string(kNoScriptMessage) + "\n", Output::Text, stderr);
        return 2;
    }

    HttpClient http(kFetchUserAgent, [] {});
    const auto reports = check::CheckScript(script, http);
    Print(options->json ? check::FormatJson(reports) : check::FormatText(reports), OutputOf(options->json),
          stdout);
    for (const auto& report : reports)
        if (report.searchType == PageEntry && !report.ok) return 1;
    return 0;
}
