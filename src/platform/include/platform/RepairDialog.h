#pragma once

#include <string>
#include <vector>

namespace zorvel {

// One title entry whose markers found nothing, as "Réparer les pages…" lists it: its page and
// caption, and the markers suggested for it on the page as it reads now with the headline and
// link they extract, or why none were found. Windows-1252.
struct RepairRow {
    std::string page;
    std::string caption;
    bool found = false;
    // The new title markers in their order, parted by " | ".
    std::string markers;
    std::string headline;
    std::string link;
    std::string reason;

    bool operator==(const RepairRow&) const = default;
};

// The program behind the dialog.
class RepairActions {
public:
    virtual ~RepairActions() = default;

    // Reads the broken pages again (window messages keep flowing meanwhile) and suggests new
    // markers for each broken entry; no row when no page is broken.
    virtual std::vector<RepairRow> Suggest() = 0;
    // Writes the markers found into the files the entries came from and tells the user how it
    // went; true when they are written, and the dialog then closes.
    virtual bool Repair() = 0;
    // Each time the dialog closes.
    virtual void Closed() {}
};

} // namespace zorvel
