// zorvel-check: tries the search script of the current folder once, as the band reads it, and
// says what each entry gave. For people who write search scripts.
//   zorvel-check [--json]
// Exit status: 0 when every page was fetched, 1 when one failed, 2 when the script cannot be read.
#include "ScriptCheck.h"
#include "base/Cp1252.h"
#include "config/SearchScriptReader.h"
#include "retrieval/HttpClient.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    using namespace zorvel;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else {
            std::fprintf(stderr, "usage: zorvel-check [--json]\n");
            return 2;
        }
    }

    SearchScript script;
    try {
        if (ReadSearchScript(std::filesystem::current_path(), script) == 0) {
            std::fprintf(stderr, "%s\n", kNoScriptMessage);
            return 2;
        }
    } catch (const ScriptError& error) {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(error.what()).c_str());
        return 2;
    }

    HttpClient http(kFetchUserAgent, [] {});
    const auto reports = check::CheckScript(script, http);
    const auto text = json ? check::FormatJson(reports) : check::FormatText(reports);
    std::fwrite(text.data(), 1, text.size(), stdout);
    for (const auto& report : reports)
        if (report.searchType == PageEntry && !report.ok) return 1;
    return 0;
}
