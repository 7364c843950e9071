#pragma once

#include "http/HttpPort.h"
#include "platform/Dialogs.h"
#include "suggestion/MarkerSuggestion.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace zorvel {

// "Ajouter une page…": suggests entries for a page the user names, tried on the page itself,
// adds them to monzorvel.ini and hands them to the band, which fetches them at once.
class PageAdder : private NewPageActions {
public:
    // `http` is this command's own client, so that a suggestion never waits on a cycle's
    // requests nor a cycle on it. `added` gets the entries once they are written.
    PageAdder(Dialogs& dialogs, std::filesystem::path folder, HttpPort& http,
              std::function<void(const SearchScript& entries)> added);
    PageAdder(const PageAdder&) = delete;
    PageAdder& operator=(const PageAdder&) = delete;

    // `closed` runs when the dialog closes, whether entries were added or not.
    void OpenDialog(std::function<void()> closed = {});
    // Breaks off a suggestion waiting for its page, at the shutdown.
    void Abort();

private:
    NewPageHeadlines ReadHeadlines(const std::string& address) override;
    NewPageCheck Suggest(const NewPageFields& fields) override;
    // Writes the entries suggested for these fields, suggesting them first if the last
    // suggestion was for other fields. The user is told how it went.
    bool Add(const NewPageFields& fields) override;
    void Closed() override;

    Dialogs& dialogs_;
    std::filesystem::path folder_;
    HttpPort& http_;
    std::function<void(const SearchScript& entries)> added_;
    std::function<void()> closed_;
    bool fetching_ = false;
    struct Suggested {
        NewPageFields fields;
        Suggestion suggestion;
    };
    // The suggestion on offer, kept for the entries it adds, and the fields it was made for.
    std::optional<Suggested> offered_;
};

} // namespace zorvel
