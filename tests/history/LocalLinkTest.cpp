#include "base/Cp1252.h"
#include "history/DiskArchive.h"
#include "platform/fake/FakePlatform.h"
#include "support/RowName.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace zorvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLink = "http://site/news/1.html";

// The four entities the index writes, read back as a browser reads an attribute.
std::string AttributeValue(std::string text) {
    const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, entity.size(), character);
    return text;
}

// The file a relative link of the index leads to, resolved against the index's own file URL
// and percent-decoded as a browser opening a file URL does; nothing when the link does not
// parse, or leaves a query or fragment that would not be part of the file's name.
std::optional<std::string> FileOfLink(const fs::path& index, const std::string& href) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    const std::string base = "file://" + index.string();
    char* path = nullptr;
    char* rest = nullptr;
    if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, href.c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_QUERY, &rest, 0) != CURLUE_NO_QUERY ||
        curl_url_get(url.get(), CURLUPART_FRAGMENT, &rest, 0) != CURLUE_NO_FRAGMENT ||
        curl_url_get(url.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK) {
        curl_free(rest);
        return std::nullopt;
    }
    const std::string file = path;
    curl_free(path);
    return file;
}

struct Headline {
    const char* name;
    std::string headline; // Windows-1252
};

void PrintTo(const Headline& row, std::ostream* out) {
    *out << row.name;
}

// The "Local" link of the index opens the page saved for the headline, whatever the headline
// holds: the one file of the month folder, under its name on the disk.
class LocalLink : public testing::TestWithParam<Headline> {
protected:
    LocalLink() {
        platform_.localNow = {2024, 12, 14, 11, 9, 32};
        http_.answers[kLink] = {"<p>page</p>"};
    }

    test::TempFolder folder_;
    FakePlatform platform_;
    ShellState shell_;
    test::ScriptedHttp http_;
    Settings settings_ = [] {
        Settings settings;
        settings.archive = Archiving::TitlesAndPages;
        return settings;
    }();
    DiskArchive archive_{folder_.Path(), platform_, shell_, http_, settings_};
};

TEST_P(LocalLink, OpensTheSavedPage) {
    EXPECT_TRUE(archive_.SavePageToDisk(kLink, "Journal " + GetParam().headline, nullptr));

    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(folder_.Path() / kPagesFolderName / "2024-12"))
        pages.push_back(entry.path());
    ASSERT_EQ(pages.size(), 1u);
    const std::string index = folder_.Read(kArchiveFileName);
    const std::string opening = "[<a href=\"";
    const auto start = index.find(opening);
    ASSERT_NE(start, std::string::npos) << index;
    const auto end = index.find('"', start + opening.size());
    const auto href = AttributeValue(index.substr(start + opening.size(), end - start - opening.size()));
    EXPECT_EQ(FileOfLink(folder_.Path() / kArchiveFileName, href), pages[0].string()) << href;
}

INSTANTIATE_TEST_SUITE_P(
    Headlines, LocalLink,
    testing::Values(Headline{"Hash", "Le #1 du classement"}, Headline{"QuestionMark", "Pourquoi ? Comment ?"},
                    Headline{"Percent", "Hausse de 5 % et %41"}, Headline{"Spaces", "Deux  mots   ici "},
                    // Accents of the list become plain letters; the others stay, UTF-8 on the disk.
                    Headline{"AccentsMadePlain", "\xC9t\xE9 \xE0 No\xEBl"},
                    Headline{"AccentsKept", "Espa\xF1"
                                            "a, \x9C"
                                            "uvre et 5 \x80"},
                    Headline{"Ampersand", "Q&A & R&D"}, Headline{"Quotes", "L'\"accord\" d'\xE9t\xE9"},
                    Headline{"Punctuation", "[1] (2) {3} @!$,~`^ x..."}),
    test::RowName{});

} // namespace
} // namespace zorvel
