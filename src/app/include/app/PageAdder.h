#pragma once

#include "platform/Dialogs.h"
#include "retrieval/HttpPort.h"
#include "retrieval/MarkerSuggestion.h"

#include <filesystem>
#include <optional>

namespace zorvel {

// "Ajouter une page…": suggests entries for a page the user names, tried on the page itself,
// and adds them to monzorvel.ini, which the band reads at its next start.
class PageAdder {
public:
    // `http` is this command's own client, so that a suggestion never waits on a cycle's
    // requests nor a cycle on it.
    PageAdder(Dialogs& dialogs, std::filesystem::path folder, HttpPort& http);
    PageAdder(const PageAdder&) = delete;
    PageAdder& operator=(const PageAdder&) = delete;

    void OpenDialog();
    // Breaks off a suggestion waiting for its page, at the shutdown.
    void Abort();

private:
    NewPageCheck Suggest(const NewPageFields& fields);
    // Writes the entries suggested for these fields, suggesting them first if the last
    // suggestion was for other fields. The user is told how it went.
    bool Add(const NewPageFields& fields);

    Dialogs& dialogs_;
    std::filesystem::path folder_;
    HttpPort& http_;
    bool fetching_ = false;
    struct Suggested {
        NewPageFields fields;
        Suggestion suggestion;
    };
    std::optional<Suggested> last_;
};

} // namespace zorvel
