#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvel {

// What "Importer des flux (OPML)…" lists once it has read a file: the feeds that give entries,
// each shown with the headlines they extract, and those that failed with their reason; or why
// the file itself cannot be read. Windows-1252.
struct FeedImportList {
    struct Feed {
        std::string shown; // its caption and address, without user name and password
        std::vector<std::string> headlines;
    };
    struct Failure {
        std::string shown;
        std::string reason;
    };
    std::string fileError;
    std::vector<Feed> feeds;
    std::vector<Failure> failed;
};

// The program behind the dialog.
class FeedImportActions {
public:
    virtual ~FeedImportActions() = default;

    // Reads the list in the file the user chose and tries each feed (window messages keep
    // flowing meanwhile). Nothing is written.
    virtual FeedImportList Read(const std::filesystem::path& file) = 0;
    // Writes the entries of the feeds of the last list read that are ticked, one tick a feed in
    // its order, all in one write, and tells the user how it went; true when they are written,
    // and the dialog then closes.
    virtual bool Import(const std::vector<bool>& ticked) = 0;
};

} // namespace zorvel
