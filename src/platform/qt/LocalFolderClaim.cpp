#include "platform/qt/LocalFolderClaim.h"

#include "platform/Dispatch.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zorvel {
namespace {

// What a later start says, and what the band answers once it has shown itself.
constexpr char kShowRequest[] = "show\n";
constexpr char kShown[] = "shown\n";
// A band that has just taken the lock may not listen yet: a later start tries for that long.
constexpr int kReachWithinMs = 5000;

// Tells the band holding the folder of this start; false when it could not be reached.
bool TellRunningBand(const QString& name) {
    const QDeadlineTimer deadline(kReachWithinMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            socket.write(kShowRequest);
            return socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())) &&
                   socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace

QString FolderChannelName(const std::filesystem::path& folder) {
    std::error_code error;
    auto canonical = std::filesystem::canonical(folder, error);
    if (error) canonical = std::filesystem::absolute(folder);
    const auto digest =
        QCryptographicHash::hash(QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    // The runtime folder is the user's own (mode 0700); Qt makes one in the same way when the
    // session names none.
    const auto runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime).filePath("zorvel-" + QString::fromLatin1(digest));
}

LocalFolderClaim::LocalFolderClaim() = default;

LocalFolderClaim::~LocalFolderClaim() {
    if (lock_ >= 0) ::close(lock_);
}

// The lock is on the folder itself, which leaves no file behind, and is never handed down to
// the programs the band starts, such as the browser, which could outlive it.
bool LocalFolderClaim::Claim(const std::filesystem::path& folder, std::function<void()> anotherStart) {
    const QString name = FolderChannelName(folder);
    lock_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be locked is run as before, without the guard.
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_);
        lock_ = -1;
        if (!TellRunningBand(name))
            std::fputs("Zorvel : un bandeau tourne déjà dans ce dossier, sans répondre.\n", stderr);
        return false;
    }
    // A socket left by a band that crashed is stale: the lock says no band listens on it.
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(
        server_.get(), &QLocalServer::newConnection, server_.get(),
        [server = server_.get(), anotherStart = std::move(anotherStart)] {
            while (auto* socket = server->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, anotherStart] {
                    if (!socket->canReadLine()) return;
                    if (socket->readLine() == kShowRequest) {
                        Deliver("another start", anotherStart);
                        socket->write(kShown);
                    }
                    socket->disconnectFromServer();
                });
            }
        });
    if (!server_->listen(name))
        std::fprintf(stderr,
                     "Zorvel : un autre lancement dans ce dossier ne pourra pas montrer ce bandeau (%s).\n",
                     server_->errorString().toLocal8Bit().constData());
    return true;
}

} // namespace zorvel
