#include "base/TextFile.h"
#include "support/FileSizeLimit.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace zorvel {
namespace {

namespace fs = std::filesystem;

// Called with each file or folder this process syncs, before it is synced.
std::function<void(int fd)> syncWatcher;

} // namespace
} // namespace zorvel

// Stands in for the C library's, so that the tests see which folders are synced and when.
extern "C" int fsync(int fd) {
    if (zorvel::syncWatcher) zorvel::syncWatcher(fd);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace zorvel {
namespace {

constexpr uid_t kNobody = 65534;
const std::string kOld = "old\r\n";
const std::string kNew = "NE PAS MODIFIER !\r\nnew\r\n";

// What one path of the folder holds afterwards: a file with its bytes and mode, or a link.
struct Entry {
    std::string path; // relative to the folder
    std::string bytes{};
    unsigned mode = 0;
    std::string linkTo{}; // not empty: a symbolic link to there
    uid_t owner = 0;      // 0: whoever runs the test
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out) {
    if (!entry.linkTo.empty())
        *out << entry.path << " -> " << entry.linkTo;
    else
        *out << entry.path << " " << std::oct << entry.mode << std::dec << " owner " << entry.owner << " "
             << testing::PrintToString(entry.bytes);
}

void MakeFile(const fs::path& path, const std::string& bytes, unsigned mode) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}

void MakeLink(const fs::path& path, const fs::path& target) {
    fs::create_directories(path.parent_path());
    fs::create_symlink(target, path);
}

struct Row {
    const char* name;
    std::function<void(const fs::path& folder)> setUp;
    const char* written; // the path given, in the folder
    std::vector<Entry> after{};
    std::optional<std::errc> error{}; // the write fails with this, and nothing changes
    const char* target = nullptr;     // where the bytes land, when not at the path given
    bool asRoot = false;              // needs the power to give files away
    std::size_t fileSizeLimit = 0;    // 0: none
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

const Row kRows[] = {
    {.name = "NewFile",
     .setUp = [](const fs::path&) {},
     .written = "Config.ini",
     .after = {{.path = "Config.ini", .bytes = kNew, .mode = 0644}}},
    {.name = "PrivateFileStaysPrivate",
     .setUp = [](const fs::path& f) { MakeFile(f / "monzorvel.ini", kOld, 0600); },
     .written = "monzorvel.ini",
     .after = {{.path = "monzorvel.ini", .bytes = kNew, .mode = 0600}}},
    {.name = "GroupWritableFileKeepsItsMode",
     .setUp = [](const fs::path& f) { MakeFile(f / "Config.ini", kOld, 0664); },
     .written = "Config.ini",
     .after = {{.path = "Config.ini", .bytes = kNew, .mode = 0664}}},
    {.name = "OwnerIsKept",
     .setUp =
         [](const fs::path& f) {
             MakeFile(f / "Config.ini", kOld, 0640);
             if (::chown((f / "Config.ini").c_str(), kNobody, kNobody) != 0)
                 throw std::runtime_error("chown");
         },
     .written = "Config.ini",
     .after = {{.path = "Config.ini", .bytes = kNew, .mode = 0640, .owner = kNobody}},
     .asRoot = true},
    {.name = "AbsoluteLinkIsWrittenThrough",
     .setUp =
         [](const fs::path& f) {
             MakeFile(f / "real" / "Zorvel.ini", kOld, 0600);
             MakeLink(f / "Zorvel.ini", f / "real" / "Zorvel.ini");
         },
     .written = "Zorvel.ini",
     .after = {{.path = "Zorvel.ini", .linkTo = "<folder>/real/Zorvel.ini"},
               {.path = "real/Zorvel.ini", .bytes = kNew, .mode = 0600}},
     .target = "real/Zorvel.ini"},
    {.name = "ChainOfRelativeLinksIsFollowed",
     .setUp =
         [](const fs::path& f) {
             MakeFile(f / "b" / "monzorvel.ini", kOld, 0644);
             MakeLink(f / "a" / "link", "../b/monzorvel.ini");
             MakeLink(f / "monzorvel.ini", "a/link");
         },
     .written = "monzorvel.ini",
     .after = {{.path = "a/link", .linkTo = "../b/monzorvel.ini"},
               {.path = "b/monzorvel.ini", .bytes = kNew, .mode = 0644},
               {.path = "monzorvel.ini", .linkTo = "a/link"}},
     .target = "b/monzorvel.ini"},
    {.name = "DanglingLinkGetsItsFile",
     .setUp =
         [](const fs::path& f) {
             fs::create_directory(f / "store");
             MakeLink(f / "Config.ini", "store/Config.ini");
         },
     .written = "Config.ini",
     .after = {{.path = "Config.ini", .linkTo = "store/Config.ini"},
               {.path = "store/Config.ini", .bytes = kNew, .mode = 0644}},
     .target = "store/Config.ini"},
    {.name = "ReadOnlyFileIsRefused",
     .setUp = [](const fs::path& f) { MakeFile(f / "monzorvel.ini", kOld, 0444); },
     .written = "monzorvel.ini",
     .after = {{.path = "monzorvel.ini", .bytes = kOld, .mode = 0444}},
     .error = std::errc::permission_denied},
    {.name = "ReadOnlyTargetOfALinkIsRefused",
     .setUp =
         [](const fs::path& f) {
             MakeFile(f / "real" / "monzorvel.ini", kOld, 0400);
             MakeLink(f / "monzorvel.ini", "real/monzorvel.ini");
         },
     .written = "monzorvel.ini",
     .after = {{.path = "monzorvel.ini", .linkTo = "real/monzorvel.ini"},
               {.path = "real/monzorvel.ini", .bytes = kOld, .mode = 0400}},
     .error = std::errc::permission_denied},
    {.name = "AnotherWritersTemporaryFileIsLeftAlone",
     .setUp =
         [](const fs::path& f) {
             MakeFile(f / "Config.ini", kOld, 0644);
             MakeFile(f / "Config.ini.tmp", "half written\r\n", 0644);
         },
     .written = "Config.ini",
     .after = {{.path = "Config.ini", .bytes = kNew, .mode = 0644},
               {.path = "Config.ini.tmp", .bytes = "half written\r\n", .mode = 0644}}},
    {.name = "FailedWriteLeavesNothingBehind",
     .setUp = [](const fs::path& f) { MakeFile(f / "Config.ini", kOld, 0600); },
     .written = "Config.ini",
     .after = {{.path = "Config.ini", .bytes = kOld, .mode = 0600}},
     .error = std::errc::file_too_large,
     .fileSizeLimit = 8},
};

// Replacing a file keeps what it was: its mode and owner, the links that lead to it, a
// read-only mark; the new bytes are in place, synced to the disk with the folder's entry, or the
// old ones are, and no temporary file is left.
class ReplaceFile : public testing::TestWithParam<Row> {
protected:
    ReplaceFile() : oldMask_(::umask(022)) {}
    ~ReplaceFile() override {
        ::umask(oldMask_);
        syncWatcher = nullptr;
    }

    // Every file and link under the folder, by path, without following links. A link to an
    // absolute path in the folder reads "<folder>/" and the rest of the path.
    std::vector<Entry> Contents() const {
        std::vector<Entry> entries;
        for (const auto& item : fs::recursive_directory_iterator(folder_.Path())) {
            const auto relative = item.path().lexically_relative(folder_.Path()).string();
            struct stat status {};
            ::lstat(item.path().c_str(), &status);
            if (S_ISLNK(status.st_mode)) {
                auto to = fs::read_symlink(item.path());
                if (to.is_absolute()) to = "<folder>" / to.lexically_relative(folder_.Path());
                entries.push_back({.path = relative, .linkTo = to.string()});
            } else if (S_ISREG(status.st_mode)) {
                std::ifstream file(item.path(), std::ios::binary);
                entries.push_back({.path = relative,
                                   .bytes = {std::istreambuf_iterator<char>(file), {}},
                                   .mode = status.st_mode & 07777u,
                                   .owner = status.st_uid == ::getuid() ? 0 : status.st_uid});
            }
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.path < b.path; });
        return entries;
    }

    test::TempFolder folder_;
    mode_t oldMask_;
};

TEST_P(ReplaceFile, KeepsWhatTheFileWas) {
    const Row& row = GetParam();
    if (row.asRoot && ::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    row.setUp(folder_.Path());
    const fs::path target = folder_.Path() / (row.target ? row.target : row.written);
    struct stat targetFolder {};
    ::stat(target.parent_path().c_str(), &targetFolder);
    std::optional<std::string> atFolderSync;
    syncWatcher = [&](int fd) {
        struct stat synced {};
        if (::fstat(fd, &synced) == 0 && S_ISDIR(synced.st_mode) && synced.st_ino == targetFolder.st_ino &&
            synced.st_dev == targetFolder.st_dev) {
            std::ifstream file(target, std::ios::binary);
            atFolderSync = std::string(std::istreambuf_iterator<char>(file), {});
        }
    };

    std::optional<std::error_code> failure;
    {
        std::optional<test::FileSizeLimit> limit;
        if (row.fileSizeLimit) limit.emplace(row.fileSizeLimit);
        if (const auto written = ReplaceFileAtomically(folder_.Path() / row.written, kNew); !written)
            failure = written.error().code;
    }
    syncWatcher = nullptr;

    EXPECT_EQ(Contents(), row.after);
    if (row.error) {
        ASSERT_TRUE(failure.has_value()) << "the write should have failed";
        EXPECT_EQ(*failure, *row.error) << failure->message();
    } else {
        EXPECT_FALSE(failure.has_value()) << failure->message();
        EXPECT_EQ(atFolderSync, kNew) << "the folder is synced once the new file is in it";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplaceFile, testing::ValuesIn(kRows), test::RowName{});

} // namespace
} // namespace zorvel
