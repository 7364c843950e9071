#pragma once

#include <string>

namespace zorvel {

// What the user types in "Ajouter une page…": the page's address, a headline as it reads on the
// page, and the caption its entry gets.
struct NewPageFields {
    std::string address;
    std::string headline;
    std::string caption;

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
};

// The program behind the dialog.
class NewPageActions {
public:
    virtual ~NewPageActions() = default;

    // Fetches the page (window messages keep flowing meanwhile) and tries entries on it.
    virtual NewPageCheck Suggest(const NewPageFields& fields) = 0;
    // Writes the suggested entries and tells the user how it went; true when they are written,
    // and the dialog then closes.
    virtual bool Add(const NewPageFields& fields) = 0;
    // Each time the dialog closes, after a successful Add or by the user.
    virtual void Closed() {}
};

} // namespace zorvel
