#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zorvel {

// What the user types in "Ajouter une page…": the page's address, a headline as it reads on the
// page, and the caption its entry gets; and how many headlines of the page's list, from that one
// on, get entries.
struct NewPageFields {
    std::string address;
    std::string headline;
    std::string caption;
    std::size_t count = 1;

    bool operator==(const NewPageFields&) const = default;
};

// What the entries suggested for the fields extract from the page, or why there are none.
struct NewPageCheck {
    bool found = false;
    std::string headline;
    std::string link;
    std::string reason;
    // Where the page has moved, for the address field, when its server said so.
    std::string movedTo = {};
    // Every headline the entries extract, the one above first, when there are several.
    std::vector<std::string> headlines = {};
};

// The headlines a page offers to pick from, in page order, its main list first; and the feed it
// advertises, for the address field. When the page cannot be read, why, and where it moved.
struct NewPageHeadlines {
    std::vector<std::string> headlines;
    std::string feed;
    std::string reason;
    std::string movedTo;
};

// The program behind the dialog.
class NewPageActions {
public:
    virtual ~NewPageActions() = default;

    // Fetches the page (window messages keep flowing meanwhile) and lists its headlines.
    virtual NewPageHeadlines ReadHeadlines(const std::string& address) = 0;
    // Fetches the page (window messages keep flowing meanwhile) and tries entries on it.
    virtual NewPageCheck Suggest(const NewPageFields& fields) = 0;
    // Writes the suggested entries and tells the user how it went; true when they are written,
    // and the dialog then closes.
    virtual bool Add(const NewPageFields& fields) = 0;
    // Each time the dialog closes, after a successful Add or by the user.
    virtual void Closed() {}
};

} // namespace zorvel
