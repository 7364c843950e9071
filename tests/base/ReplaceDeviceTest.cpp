#include "base/Cp1252.h"
#include "base/TextFile.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace zorvel {
namespace {

namespace fs = std::filesystem;

const std::string kBytes = "NE PAS MODIFIER !\r\nnew\r\n";

// What a row's file is: its path, and the descriptor that keeps it alive (a terminal's other
// end, a listening socket), closed by the fixture.
struct Node {
    fs::path path;
    int held = -1;
};

// The other end of a fresh terminal, raw so that the bytes come back as they were written: a
// character device whose writes can be seen.
Node Terminal(const fs::path&) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        throw std::runtime_error("no terminal");
    termios raw{};
    ::tcgetattr(master, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(master, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    return {::ptsname(master), master};
}

Node NullDevice(const fs::path&) {
    return {"/dev/null"};
}

Node RegularFile(const fs::path& folder) {
    fs::create_directory(folder / "real");
    std::ofstream(folder / "real" / "Config.ini", std::ios::binary) << "old\r\n";
    return {folder / "real" / "Config.ini"};
}

Node NamedPipe(const fs::path& folder) {
    if (::mkfifo((folder / "pipe").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
    return {folder / "pipe"};
}

Node Socket(const fs::path& folder) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = (folder / "socket").string();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
        throw std::runtime_error("socket");
    return {path, fd};
}

// A disk device of no disk (0, 0), so that even a write that opened it would reach nothing.
Node DiskDevice(const fs::path& folder) {
    if (::mknod((folder / "disk").c_str(), S_IFBLK | 0600, ::makedev(0, 0)) != 0)
        throw std::runtime_error("only root may make a device");
    return {folder / "disk"};
}

Node Folder(const fs::path& folder) {
    fs::create_directories(folder / "store" / "inside");
    return {folder / "store"};
}

struct Row {
    const char* name;
    Node (*make)(const fs::path& folder);
    bool throughLink;               // the path written is a link to the node, else the node itself
    std::optional<std::errc> error; // refused, with this reason, and left alone
    const char* reason = nullptr;   // the French reason, in UTF-8
    bool inPlace = true;            // the node itself takes the bytes; else a new file replaces it
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

const Row kRows[] = {
    {.name = "LinkToATerminal", .make = Terminal, .throughLink = true, .error = {}},
    {.name = "LinkToDevNull", .make = NullDevice, .throughLink = true, .error = {}},
    {.name = "RegularFile", .make = RegularFile, .throughLink = false, .error = {}, .inPlace = false},
    {.name = "LinkToARegularFile", .make = RegularFile, .throughLink = true, .error = {}, .inPlace = false},
    {.name = "NamedPipe",
     .make = NamedPipe,
     .throughLink = false,
     .error = std::errc::operation_not_supported,
     .reason = "c'est un tube nommé, pas un fichier ordinaire"},
    {.name = "LinkToANamedPipe",
     .make = NamedPipe,
     .throughLink = true,
     .error = std::errc::operation_not_supported,
     .reason = "c'est un tube nommé, pas un fichier ordinaire"},
    {.name = "LinkToASocket",
     .make = Socket,
     .throughLink = true,
     .error = std::errc::operation_not_supported,
     .reason = "c'est une socket, pas un fichier ordinaire"},
    {.name = "LinkToADiskDevice",
     .make = DiskDevice,
     .throughLink = true,
     .error = std::errc::operation_not_supported,
     .reason = "c'est un périphérique de disque, pas un fichier ordinaire"},
    {.name = "Folder",
     .make = Folder,
     .throughLink = false,
     .error = std::errc::is_a_directory,
     .reason = "c'est un dossier, pas un fichier ordinaire"},
    {.name = "LinkToAFolder",
     .make = Folder,
     .throughLink = true,
     .error = std::errc::is_a_directory,
     .reason = "c'est un dossier, pas un fichier ordinaire"},
};

// Every name under the folder, links not followed.
std::set<fs::path> Names(const fs::path& folder) {
    std::set<fs::path> names;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        names.insert(item.path());
    return names;
}

// What the terminal's other end, or the regular file, received.
std::string Received(const Node& node) {
    if (node.held < 0) {
        std::ifstream file(node.path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    std::string bytes;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(node.held, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
}

// A replacement that opened a named pipe without a reader would wait for ever: after a few
// seconds a reader comes and the call is failed.
std::optional<std::error_code> ReplaceWithoutWaiting(const fs::path& path, const Node& node) {
    auto call = std::async(std::launch::async, [&]() -> std::optional<std::error_code> {
        if (const auto written = ReplaceFileAtomically(path, kBytes); !written) return written.error().code;
        return std::nullopt;
    });
    if (call.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        const int reader = ::open(node.path.c_str(), O_RDONLY | O_NONBLOCK);
        call.wait();
        if (reader >= 0) ::close(reader);
        ADD_FAILURE() << "the replacement waited on " << node.path;
    }
    return call.get();
}

struct Identity {
    dev_t device;
    ino_t inode;
    mode_t type;
};

Identity IdentityOf(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return {0, 0, 0};
    return {status.st_dev, status.st_ino, status.st_mode & S_IFMT};
}

// Only a regular file is replaced: a device stays where it is and takes the bytes as a shell's
// ">" would give them, and a pipe, socket or folder is refused, unopened and untouched, with no
// temporary file left beside it.
class ReplaceDevice : public testing::TestWithParam<Row> {
protected:
    ~ReplaceDevice() override {
        if (node_.held >= 0) ::close(node_.held);
    }

    // Whether a device is written in place here, seen on a terminal, whose writes can be seen
    // and whose folder takes no new file: root must not try /dev/null on a build that would put
    // a file in its place.
    static bool WritesDevicesInPlace() {
        const test::TempFolder probe;
        const Node terminal = Terminal(probe.Path());
        fs::create_symlink(terminal.path, probe.Path() / "Config.ini");
        const auto failure = ReplaceWithoutWaiting(probe.Path() / "Config.ini", terminal);
        const bool inPlace =
            !failure && IdentityOf(terminal.path).type == S_IFCHR && Received(terminal) == kBytes;
        ::close(terminal.held);
        return inPlace;
    }

    test::TempFolder folder_;
    Node node_;
};

TEST_P(ReplaceDevice, OnlyARegularFileIsReplaced) {
    const Row& row = GetParam();
    if (row.make == NullDevice && ::geteuid() == 0) {
        try {
            ASSERT_TRUE(WritesDevicesInPlace()) << "a device would be replaced: /dev/null is not tried";
        } catch (const std::runtime_error& missing) {
            GTEST_SKIP() << "nothing to try first: " << missing.what();
        }
    }
    try {
        node_ = row.make(folder_.Path());
    } catch (const std::runtime_error& missing) {
        GTEST_SKIP() << missing.what();
    }
    const fs::path written = row.throughLink ? folder_.Path() / "Config.ini" : node_.path;
    if (row.throughLink) fs::create_symlink(node_.path, written);
    const auto before = IdentityOf(node_.path);
    const auto namesBefore = Names(folder_.Path());

    const auto failure = ReplaceWithoutWaiting(written, node_);

    const auto after = IdentityOf(node_.path);
    EXPECT_EQ(after.type, before.type) << "still what it was";
    if (row.throughLink) {
        EXPECT_EQ(fs::read_symlink(written), node_.path) << "the link stays";
    }
    if (row.error) {
        ASSERT_TRUE(failure.has_value()) << "should be refused";
        EXPECT_EQ(*failure, *row.error) << failure->message();
        EXPECT_EQ(SystemReason(*failure), FromUtf8(row.reason));
    } else {
        EXPECT_FALSE(failure.has_value()) << failure->message();
    }
    EXPECT_EQ(after.inode == before.inode && after.device == before.device, row.error || row.inPlace)
        << "in place, or replaced by a new file";
    if (!row.error && row.make != NullDevice) {
        EXPECT_EQ(Received(node_), kBytes);
    }
    EXPECT_EQ(Names(folder_.Path()), namesBefore) << "nothing added or taken away";
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplaceDevice, testing::ValuesIn(kRows), test::RowName{});

} // namespace
} // namespace zorvel
