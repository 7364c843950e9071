// zorvel-check: tries the search script of the current folder once, as the band reads it, and
// says what each entry gave; or suggests the entries that cut a headline out of a page. For
// people who write search scripts.
//   zorvel-check [--json]
//   zorvel-check --suggest ADDRESS HEADLINE [--caption CAPTION] [--json]
// Exit status: 0 when every page was fetched (or markers were found), 1 when one failed (or none
// were found), 2 when the script cannot be read or the command line is wrong.
#include "ScriptCheck.h"
#include "SuggestCheck.h"
#include "TerminalText.h"
#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "http/HttpClient.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: zorvel-check [--json]\n"
    "       zorvel-check --suggest ADDRESS HEADLINE [--caption CAPTION] [--json]\n";

constexpr const char* kHelp =
    "Tries the search script of the current folder (Zorvel.ini, then monzorvel.ini) once, as\n"
    "the band reads it, and says what each entry gave.\n"
    "\n"
    "  --json                 print the report as JSON\n"
    "  --suggest ADDRESS HEADLINE\n"
    "                         fetch the page as the band does and suggest a page entry, a title\n"
    "                         entry and a link entry whose markers cut exactly this headline\n"
    "                         (as it reads on the page) and its link out of it; prints the\n"
    "                         fragment to add to monzorvel.ini and what it extracts\n"
    "  --caption CAPTION      the caption of the suggested title entry (default: the host)\n"
    "  --help                 print this help\n"
    "\n"
    "Exit status: 0 when every page was fetched, or when markers were suggested; 1 when a page\n"
    "failed, or when no markers could be suggested (the reason is printed); 2 when the script\n"
    "cannot be read or the command line is wrong.\n";

struct Options {
    bool json = false;
    std::optional<zorvel::SuggestionRequest> suggest;
};

// Reads the command line; nullopt when it is wrong. Texts arrive in UTF-8.
std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    std::optional<std::string> caption;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--suggest" && i + 2 < argc) {
            options.suggest = zorvel::SuggestionRequest{argv[i + 1], argv[i + 2], ""};
            i += 2;
        } else if (argument == "--caption" && i + 1 < argc) {
            caption = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (caption && !options.suggest) return std::nullopt;
    if (caption) options.suggest->caption = *caption;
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
    const auto text = json ? check::FormatSuggestionJson(report) : check::FormatSuggestionText(report);
    Print(text, OutputOf(json), report.suggestion.found || json ? stdout : stderr);
    return report.suggestion.found ? 0 : 1;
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

    SearchScript script;
    const auto entries = ReadSearchScript(std::filesystem::current_path(), script);
    if (!entries) {
        Print(entries.error().message + "\n", Output::Text, stderr);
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
