// zorvel-check: tries the search script of the current folder once, as the band reads it, and
// says what each entry gave; or suggests the entries that cut a headline out of a page. For
// people who write search scripts.
//   zorvel-check [--json]
//   zorvel-check --suggest ADDRESS [HEADLINE] [--count N] [--caption CAPTION] [--json]
//   zorvel-check --headlines ADDRESS [--json]
//   zorvel-check --import-opml FILE [--count N] [--write] [--json]
//   zorvel-check --repair [--write] [--json]
// Exit status: 0 when every page was fetched (or markers were found, headlines listed, every feed
// imported, or every broken entry mended), 1 when one failed (or none were found, or an entry
// stays broken), 2 when the script or the list cannot be read or written, or the command line is
// wrong.
#include "ImportCheck.h"
#include "ScriptCheck.h"
#include "SuggestCheck.h"
#include "TerminalText.h"
#include "base/Cp1252.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptReader.h"
#include "config/UserScriptAppend.h"
#include "feeds/FeedSuggestion.h"
#include "http/HttpClient.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Goes to stderr with status 2 when the command line is wrong, and to stdout ahead of kHelp for
// --help. Both texts are written with fputs and not through Print, so they get no conversion to
// the terminal's codeset and should stay plain ASCII.
constexpr const char* kUsage =
    "usage: zorvel-check [--json]\n"
    "       zorvel-check --suggest ADDRESS [HEADLINE] [--count N] [--caption CAPTION] [--json]\n"
    "       zorvel-check --headlines ADDRESS [--json]\n"
    "       zorvel-check --import-opml FILE [--count N] [--write] [--json]\n"
    "       zorvel-check --repair [--write] [--json]\n";

// The limits 20 and 100 are spelled out by hand in this text, so a change to kMostHeadlines or
// kMostHeadlinesAFeed has to be repeated here.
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
    "                         headlines of the list, from the asked one on (1 to 20; default 1);\n"
    "                         with --import-opml: how many headlines of each feed (1 to 100,\n"
    "                         default 5)\n"
    "  --caption CAPTION      the caption of the suggested title entries (default: the host)\n"
    "  --headlines ADDRESS    list the headlines the page offers, in page order, its main list\n"
    "                         first, each with the link the band would open; for a page that\n"
    "                         advertises a feed, the feed's items\n"
    "  --import-opml FILE     read the feeds of an OPML file (as feed readers export it), fetch\n"
    "                         each and suggest entries for its first headlines; prints the\n"
    "                         fragment, what it extracts and the feeds that failed, and why\n"
    "  --repair               for each title entry whose markers find nothing, suggest markers\n"
    "                         for the headline now at its place in the page's main list, and\n"
    "                         print them with what they extract\n"
    "  --write                with --import-opml: add the fragment to monzorvel.ini, in one\n"
    "                         write; with --repair: write the markers found into the file each\n"
    "                         entry came from, keeping every other line\n"
    "  --help                 print this help\n"
    "\n"
    "Exit status: 0 when every page was fetched, when markers were suggested, when headlines were\n"
    "listed, when every feed was imported, or when every broken entry was mended (or none was\n"
    "broken); 1 when a page or a feed failed, when no markers could be suggested (the reason is\n"
    "printed), when the page offers no headline, or when an entry stays broken; 2 when the script\n"
    "or the list cannot be read or written, or the command line is wrong.\n";

// Highest --count with --suggest, itself allowed: 20 passes, 21 makes the command line wrong.
constexpr std::size_t kMostHeadlines = 20;
// Highest --count with --import-opml, where the number applies to each feed and not to the whole
// list.
constexpr std::size_t kMostHeadlinesAFeed = 100;

// The optional members double as mode switches. Once ReadOptions has returned a value, at most one
// of suggest, importOpml, headlines and repair is set; when none is, main tries the script of the
// current folder.
struct Options {
    bool json = false;
    bool repair = false;
    bool write = false;
    std::optional<zorvel::SuggestionRequest> suggest;
    std::optional<std::filesystem::path> importOpml;
    std::optional<std::string> headlines;
    // Left unset when --count was not given, so that each mode falls back on its own default: the
    // one in SuggestionRequest, or kImportedHeadlines for an import.
    std::optional<std::size_t> count;
};

// A count of headlines, 1 to `most`.
std::optional<std::size_t> CountOf(const std::string& text, std::size_t most) {
    // The test against 1 comes before the cast, so only positive numbers are converted to
    // std::size_t. With `most` at 20, a parsed 20 is returned, while 0 and 21 give nullopt, which
    // the caller treats as a wrong command line.
    int count = 0;
    if (!zorvel::ParseWholeNumber(text, count) || count < 1 || static_cast<std::size_t>(count) > most)
        return std::nullopt;
    return static_cast<std::size_t>(count);
}

// Reads the command line; nullopt when it is wrong. Texts arrive in UTF-8.
std::optional<Options> ReadOptions(int argc, char** argv) {
    // One pass collects the options and the combinations are checked after it, so the options may
    // come in any order: `--count 3 --suggest ADDRESS` reads the same as `--suggest ADDRESS
    // --count 3`.
    Options options;
    std::optional<std::string> caption;
    // Kept as text until the loop is over, because the limit it is checked against depends on the
    // mode, which may be named later on the command line.
    std::optional<std::string> count;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--repair") {
            options.repair = true;
        } else if (argument == "--write") {
            options.write = true;
        } else if (argument == "--suggest" && i + 1 < argc && !options.suggest) {
            // Each `++i` takes the option's value, so the loop does not read it as an option of
            // its own. The `i + 1 < argc` in the condition guarantees that the value exists.
            options.suggest = zorvel::SuggestionRequest{argv[++i], "", ""};
            // The headline is optional: what follows the address is one unless it is an option.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--"))
                options.suggest->headline = argv[++i];
        } else if (argument == "--headlines" && i + 1 < argc && !options.headlines) {
            options.headlines = argv[++i];
        } else if (argument == "--count" && i + 1 < argc && !count) {
            count = argv[++i];
        } else if (argument == "--caption" && i + 1 < argc) {
            // A repeated --caption replaces the earlier one, as a repeated --import-opml does; a
            // second --suggest, --headlines or --count is refused instead.
            caption = argv[++i];
        } else if (argument == "--import-opml" && i + 1 < argc) {
            options.importOpml = argv[++i];
        } else {
            // Reached by an unknown argument, but also by a known option that lacks its value or
            // may not be repeated, since its branch condition then fails.
            return std::nullopt;
        }
    }
    // Counted rather than tested in pairs, so that a new mode needs just one more term. Zero is
    // valid and means the plain check of the script.
    const int modes = (options.suggest ? 1 : 0) + (options.headlines ? 1 : 0) + (options.importOpml ? 1 : 0) +
                      (options.repair ? 1 : 0);
    // Besides two modes at once, this refuses an option that its mode would ignore, such as
    // --caption with --headlines or --write with --suggest. The dereference of options.suggest for
    // the caption below relies on this check.
    if (modes > 1 || (caption && !options.suggest) || (count && !options.suggest && !options.importOpml) ||
        (options.write && !options.importOpml && !options.repair))
        return std::nullopt;
    if (count) {
        // An import allows up to 100 and a suggestion up to 20, so `--count 50` is accepted with
        // --import-opml and refused with --suggest.
        options.count = CountOf(*count, options.importOpml ? kMostHeadlinesAFeed : kMostHeadlines);
        if (!options.count) return std::nullopt;
    }
    if (caption) options.suggest->caption = *caption;
    // Without --count the request keeps the default count it was built with.
    if (options.suggest && options.count) options.suggest->count = *options.count;
    return options;
}

// Readable text goes out in the terminal's codeset; JSON stays UTF-8, as JSON must.
enum class Output { Text, Json };

Output OutputOf(bool json) {
    return json ? Output::Json : Output::Text;
}

// Writes by length and not as a C string, so a zero byte in text taken from a page would not cut
// the output short.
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
    // As text, a failure goes to stderr, so that a redirected stdout receives nothing but a usable
    // fragment. JSON goes to stdout in both cases, and the exit status tells them apart.
    Print(text, OutputOf(json), report.suggestion.found || json ? stdout : stderr);
    return report.suggestion.found ? 0 : 1;
}

// The list is read before any request is made, so an unreadable file ends with status 2 and no
// feed fetched. The feeds are then imported against the known script, joined into one fragment,
// written if asked, and reported.
int ImportOpml(const Options& options) {
    using namespace zorvel;
    const auto feeds = ReadOpmlFile(*options.importOpml);
    if (!feeds) {
        Print(feeds.error().message + "\n", Output::Text, stderr);
        return 2;
    }
    const auto folder = std::filesystem::current_path();
    // The pages the script already has, so that none is added twice; a script that stops at an
    // error still names those before it.
    SearchScript known;
    static_cast<void>(ReadSearchScript(folder, known));
    HttpClient http(kFetchUserAgent, [] {});
    check::ImportReport report;
    report.import =
        ImportFeeds(http, *feeds, known, options.count.value_or(kImportedHeadlines), SuggestFeedEntries);
    report.fragment = FragmentOf(report.import.imported);
    // With nothing to add, the user's script is left alone and writeFailure stays unset, even with
    // --write.
    if (options.write && !report.fragment.entries.empty()) {
        const auto written = AppendToUserScript(folder, report.fragment.fragment, report.fragment.entries);
        // Three states result: unset when no write was tried, an empty string when it succeeded,
        // and otherwise the reason it failed.
        report.writeFailure = written ? std::string() : written.error().message;
    }
    // Printed before the status is decided, so a failed write still leaves the user the fragment
    // and the account of the feeds.
    Print(options.json ? check::FormatImportJson(report) : check::FormatImportText(report),
          OutputOf(options.json), stdout);
    // A failed write outranks failed feeds: when both happen the status is 2, not 1.
    if (report.writeFailure && !report.writeFailure->empty()) return 2;
    return report.import.failed.empty() ? 0 : 1;
}

int ListHeadlines(const std::string& address, bool json) {
    using namespace zorvel;
    HttpClient http(kFetchUserAgent, [] {});
    const auto check = check::ListHeadlinesOfPage(http, address);
    // Both parts are needed: a page can be read and still offer no headline, and that counts as a
    // failure too.
    const bool listed = check.report.read && !check.Listed().empty();
    const auto text = json ? check::FormatHeadlinesJson(check) : check::FormatHeadlinesText(check);
    Print(text, OutputOf(json), listed || json ? stdout : stderr);
    return listed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zorvel;
    // Recognised only as the sole argument. Next to others, --help reaches ReadOptions, which does
    // not know it, and ends in the usage text with status 2.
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
    // These three modes return before the current folder's script is read, so --suggest and
    // --headlines work in a folder that has none. Repair is handled further down because it needs
    // the script.
    if (options->suggest) return Suggest(*options->suggest, options->json);
    if (options->importOpml) return ImportOpml(*options);
    if (options->headlines) return ListHeadlines(*options->headlines, options->json);

    SearchScript script;
    const auto entries = ReadSearchScript(std::filesystem::current_path(), script);
    if (!entries) {
        Print(entries.error().message + "\n", Output::Text, stderr);
        return 2;
    }
    // Reading without an error but finding no entry is also status 2, so an empty result is not
    // mistaken for a successful check.
    if (*entries == 0) {
        Print(std::string(kNoScriptMessage) + "\n", Output::Text, stderr);
        return 2;
    }

    HttpClient http(kFetchUserAgent, [] {});
    if (options->repair) {
        const auto report =
            check::CheckRepairs(std::filesystem::current_path(), script, http, options->write);
        Print(options->json ? check::FormatRepairJson(script, report)
                            : check::FormatRepairText(script, report),
              OutputOf(options->json), stdout);
        // Without --write, 0 also covers entries that could be mended but were left as they are.
        return report.Mended() ? 0 : 1;
    }
    const auto reports = check::CheckScript(script, http);
    Print(options->json ? check::FormatJson(reports) : check::FormatText(reports), OutputOf(options->json),
          stdout);
    // Only page entries decide the status. A title or link entry that found nothing shows in the
    // report but still leaves 0.
    for (const auto& report : reports)
        if (report.searchType == PageEntry && !report.ok) return 1;
    return 0;
}
