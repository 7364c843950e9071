#include "platform/qt/LocalFolderClaim.h"

#include "support/RowName.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorvel {
namespace {

using namespace std::chrono_literals;

// Lets the band's channel work until `done` holds or the time is up; true when it held.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds most = 3s) {
    const auto end = std::chrono::steady_clock::now() + most;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A later start made as the program makes it, from a thread of its own so that the band in this
// one can answer it.
bool ClaimAsLaterStart(const std::filesystem::path& folder) {
    auto claimed = std::async(std::launch::async, [&folder] {
        LocalFolderClaim later;
        return later.Claim(folder, [] {});
    });
    PumpUntil([&] { return claimed.wait_for(0s) == std::future_status::ready; }, 10s);
    return claimed.get();
}

// A client of the band's socket that says what the test wants, never blocking.
class RawClient {
public:
    explicit RawClient(const QString& name) : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const auto path = name.toStdString();
        std::memcpy(address.sun_path, path.c_str(), std::min(path.size(), sizeof address.sun_path - 1));
        connected_ = ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(socket_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }

    // True once the band has closed its end.
    bool Dropped() const {
        char byte;
        const auto got = ::recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

    // Sends one line with no end until the band drops the client or `most` bytes are gone;
    // returns how many went.
    size_t SendEndlessLine(size_t most) {
        const std::string chunk(64 * 1024, 'x');
        size_t sent = 0;
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (sent < most && std::chrono::steady_clock::now() < end) {
            const auto wrote = ::send(socket_, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote > 0) {
                sent += static_cast<size_t>(wrote);
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                QCoreApplication::processEvents();
            } else {
                break;
            }
        }
        return sent;
    }

    void Send(const std::string& bytes) { ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

private:
    int socket_;
    bool connected_ = false;
};

// Each test has a runtime folder of its own, as the session gives one: the user's alone.
class FolderClaimTest : public testing::Test {
protected:
    FolderClaimTest()
        : hadRuntimeDir_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
          savedRuntimeDir_(qgetenv("XDG_RUNTIME_DIR")) {
        std::filesystem::permissions(runtime_.Path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.Path().string()));
    }
    ~FolderClaimTest() override {
        if (hadRuntimeDir_)
            qputenv("XDG_RUNTIME_DIR", savedRuntimeDir_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // Claims the folder as the first band there does; each later start counts in `shown`.
    std::unique_ptr<LocalFolderClaim> Hold(FolderChannelLimits limits = {}) {
        auto claim = std::make_unique<LocalFolderClaim>(limits);
        EXPECT_TRUE(claim->Claim(folder.Path(), [this] { ++shown; }));
        return claim;
    }

    QString Channel() const { return FolderChannelName(folder.Path()); }

    test::TempFolder folder;
    int shown = 0;

private:
    bool hadRuntimeDir_;
    QByteArray savedRuntimeDir_;
    test::TempFolder runtime_;
};

TEST_F(FolderClaimTest, ALaterStartShowsTheBandThatHoldsTheFolderAndRunsNoBand) {
    auto band = Hold();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ClaimAsLaterStart(folder.Path()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(shown, 1);
}

struct LockFailure {
    const char* name;
    int error;
    std::string reason;
};

class ALockThatFails : public FolderClaimTest, public testing::WithParamInterface<LockFailure> {};

// Only a lock held elsewhere means another band; any other failure runs the band unguarded.
TEST_P(ALockThatFails, RunsTheBandAndSaysWhyOnce) {
    LocalFolderClaim claim({}, [](int) { return GetParam().error; });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(claim.Claim(folder.Path(), [] {}));
    const auto said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(said.starts_with("Zorvel : ")) << said;
    EXPECT_NE(said.find(GetParam().reason), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(FolderClaim, ALockThatFails,
                         testing::Values(LockFailure{"NoLocksLeft", ENOLCK, "plus de verrou disponible"},
                                         LockFailure{"Refused", EACCES, "accès refusé"},
                                         LockFailure{"NotPermitted", EPERM, "accès refusé"},
                                         LockFailure{"NotSupported", EOPNOTSUPP,
                                                     "verrou impossible sur ce système de fichiers"},
                                         LockFailure{"AnyOther", EIO, std::strerror(EIO)}),
                         test::RowName{});

TEST_F(FolderClaimTest, AFolderThatCannotBeOpenedRunsTheBandAndSaysSo) {
    LocalFolderClaim claim;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(claim.Claim(folder.Path() / "gone", [] {}));
    const auto said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Unguarded, a band cannot know whether another runs: it leaves that one's socket alone.
TEST_F(FolderClaimTest, AnUnguardedBandKeepsTheRunningBandReachable) {
    auto band = Hold();
    LocalFolderClaim unguarded({}, [](int) { return ENOLCK; });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(unguarded.Claim(folder.Path(), [] { ADD_FAILURE() << "the unguarded band was asked"; }));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ClaimAsLaterStart(folder.Path()));
    EXPECT_EQ(shown, 1);
}

TEST_F(FolderClaimTest, AClientThatNeverEndsItsLineIsDroppedAfterAFewKilobytes) {
    auto band = Hold({.lineBytes = 4096, .silence = 10s});
    RawClient endless(Channel());
    ASSERT_TRUE(endless.Connected());
    // What the band holds is at most its line; the rest lies in the system's socket buffers.
    constexpr size_t kMost = 64u << 20;
    EXPECT_LT(endless.SendEndlessLine(kMost), 4u << 20);
    EXPECT_TRUE(PumpUntil([&] { return endless.Dropped(); }));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(ClaimAsLaterStart(folder.Path()));
    EXPECT_EQ(shown, 1);
}

TEST_F(FolderClaimTest, AClientSilentPastTheLimitIsDropped) {
    auto band = Hold({.silence = 100ms});
    RawClient silent(Channel());
    RawClient halfLine(Channel());
    halfLine.Send("sh");
    ASSERT_TRUE(silent.Connected() && halfLine.Connected());
    EXPECT_TRUE(PumpUntil([&] { return silent.Dropped() && halfLine.Dropped(); }));
    EXPECT_EQ(shown, 0);
}

TEST_F(FolderClaimTest, OnlyAFewClientsAreHeldAtOnceAndALaterStartGetsItsTurn) {
    auto band = Hold({.silence = 500ms, .clients = 4});
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 10; ++i)
        idle.push_back(std::make_unique<RawClient>(Channel()));
    const auto dropped = [&] {
        return std::count_if(idle.begin(), idle.end(), [](const auto& client) { return client->Dropped(); });
    };
    EXPECT_TRUE(PumpUntil([&] { return dropped() >= 6; }));
    EXPECT_EQ(dropped(), 6) << "the first four are held";
    EXPECT_FALSE(ClaimAsLaterStart(folder.Path()));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dropped(), 10);
}

} // namespace
} // namespace zorvel
