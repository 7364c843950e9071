/*
 * Reads a web page to work out a search entry for it, then appends the accepted entry to the
 * user's script in the working folder. Suggest keeps its result together with the fields it came
 * from; Add writes that result, and runs Suggest itself when there is none or the fields have
 * changed. Once the script is written, added_ receives the new entries. fetching_ is set while a
 * page is read, and Abort acts only then.
 */
#include "app/PageAdder.h"

#include "base/Cp1252.h"
#include "base/FlagGuard.h"
#include "base/TextHelpers.h"
#include "config/SearchScriptReader.h"
#include "config/UserScriptAppend.h"
#include "suggestion/HeadlinePages.h"
#include "suggestion/PageSuggestion.h"

namespace zorvel {

PageAdder::PageAdder(Dialogs& dialogs, std::filesystem::path folder, HttpPort& http,
                     std::function<void(const SearchScript& entries)> added)
    : dialogs_(dialogs), folder_(std::move(folder)), http_(http), added_(std::move(added)) {}

// Opened again while a page is read, the dialog keeps the closing it was opened with.
void PageAdder::OpenDialog(std::function<void()> closed) {
    if (!fetching_) closed_ = std::move(closed);
    dialogs_.ShowNewPageDialog(*this);
}

void PageAdder::Closed() {
    if (closed_) closed_();
}

void PageAdder::Abort() {
    // The connection comes from the caller, so it is cut only during a read started here.
    if (fetching_) http_.Disconnect();
}

NewPageHeadlines PageAdder::ReadHeadlines(const std::string& address) {
    NewPageHeadlines listed;
    if (TrimSpaces(address).empty()) {
        listed.reason = FromUtf8("Indiquez l'adresse de la page.");
        return listed;
    }
    const FlagGuard fetching(fetching_);
    // The feed is named for the user to take; it is read once taken.
    HeadlinesReport report = HeadlinesFromPage(http_, address, AdvertisedFeed::Named);
    listed.reason = std::move(report.reason);
    listed.movedTo = std::move(report.movedTo);
    listed.feed = std::move(report.page.feed);
    for (auto& headline : report.page.headlines)
        listed.headlines.push_back(std::move(headline.text));
    return listed;
}

NewPageCheck PageAdder::Suggest(const NewPageFields& fields) {
    Suggestion suggestion;
    if (fields.address.empty()) {
        suggestion.reason = FromUtf8("Indiquez l'adresse de la page.");
    } else if (TrimSpaces(fields.headline).empty()) {
        // The dialog lists the page's headlines to pick from: none picked is none asked.
        suggestion.reason =
            FromUtf8("Le titre à chercher est vide : choisissez-en un dans la liste ou tapez-le.");
    } else {
        const FlagGuard fetching(fetching_);
        suggestion = SuggestFromPage(http_, {fields.address, fields.headline, fields.caption, fields.count});
    }
    // A failed check is stored too, so Add can show its reason without reading the page again.
    offered_ = Suggested{fields, suggestion};
    std::vector<std::string> headlines;
    for (const auto& headline : suggestion.headlines)
        headlines.push_back(headline.headline);
    return {suggestion.found,  suggestion.headline, suggestion.completedLink,
            suggestion.reason, suggestion.movedTo,  std::move(headlines)};
}

bool PageAdder::Add(const NewPageFields& fields) {
    // Suggest fills offered_ on every path, a missing address included, so the access below is
    // valid. A headline edited since the last check makes the fields differ and the page is read
    // again.
    if (!offered_ || offered_->fields != fields) Suggest(fields);
    const Suggestion& suggestion = offered_->suggestion;
    if (!suggestion.found) {
        dialogs_.ShowError(suggestion.reason);
        return false;
    }
    // A failed write leaves offered_ in place: a second try with the same fields appends without
    // another read.
    if (const auto appended = AppendToUserScript(folder_, suggestion.fragment, suggestion.entries);
        !appended) {
        dialogs_.ShowError(appended.error().message);
        return false;
    }
    const SearchScript entries = suggestion.entries;
    offered_.reset();
    if (added_) added_(entries);
    dialogs_.ShowInformation(FromUtf8(suggestion.headlines.size() > 1
                                          ? "La page est ajoutée : ses titres arrivent dans le bandeau."
                                          : "La page est ajoutée : son titre arrive dans le bandeau."));
    return true;
}

} // namespace zorvel
