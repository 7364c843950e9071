#include "platform/qt/LocalFolderClaim.h"

#include "platform/Dispatch.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace zorvel {
namespace {

// What a later start says, and what the band answers once it has shown itself.
constexpr char kShowRequest[] = "show\n";
constexpr char kShown[] = "shown\n";
// A band that has just taken the lock may not listen yet: a later start tries for that long.
constexpr int kReachWithinMs = 5000;

// Tells the band holding the folder of this start; false when it could not be reached. A band
// that is busy with other clients closes at once, and is asked again.
bool TellRunningBand(const QString& name) {
    const QDeadlineTimer deadline(kReachWithinMs);
    const auto left = [&deadline] { return static_cast<int>(deadline.remainingTime()); };
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(left()) && socket.write(kShowRequest) > 0 &&
            socket.waitForBytesWritten(left()) && socket.waitForReadyRead(left()))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Why the folder could not be locked, in the user's words.
std::string LockFailureReason(int error) {
    switch (error) {
    case ENOLCK:
        return "plus de verrou disponible";
    case EACCES:
    case EPERM:
        return "accès refusé";
    case EOPNOTSUPP:
        return "verrou impossible sur ce système de fichiers";
    default:
        return std::strerror(error);
    }
}

void Drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

// A later start says its one short line at once; a client that says more, or keeps silent, is
// dropped before it can hold the band's memory or its turn.
void Hear(QLocalSocket* socket, const FolderChannelLimits& limits,
          const std::function<void()>& anotherStart) {
    socket->setReadBufferSize(limits.lineBytes);
    QTimer::singleShot(limits.silence, socket, [socket] { Drop(socket); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket,
                     [socket, lineBytes = limits.lineBytes, anotherStart] {
                         if (socket->state() != QLocalSocket::ConnectedState) return;
                         if (!socket->canReadLine()) {
                             if (socket->bytesAvailable() >= lineBytes) Drop(socket);
                             return;
                         }
                         if (socket->readLine(lineBytes) == kShowRequest) {
                             Deliver("another start", anotherStart);
                             socket->write(kShown);
                         }
                         socket->disconnectFromServer();
                     });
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

int LockFolder(int folder) {
    return ::flock(folder, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

LocalFolderClaim::LocalFolderClaim(FolderChannelLimits limits, FolderLock lock)
    : limits_(limits), lock_(std::move(lock)) {}

LocalFolderClaim::~LocalFolderClaim() {
    if (folder_ >= 0) ::close(folder_);
}

// The lock is on the folder itself, which leaves no file behind, and is never handed down to
// the programs the band starts, such as the browser, which could outlive it.
bool LocalFolderClaim::Claim(const std::filesystem::path& folder, std::function<void()> anotherStart) {
    const QString name = FolderChannelName(folder);
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = folder_ < 0 ? errno : lock_(folder_);
    if (error != 0 && folder_ >= 0) {
        ::close(folder_);
        folder_ = -1;
    }
    if (error == EWOULDBLOCK) {
        if (!TellRunningBand(name))
            std::fputs("Zorvel : un bandeau tourne déjà dans ce dossier, sans répondre.\n", stderr);
        return false;
    }
    // Whether another band runs here is then unknown: this one runs, and leaves the socket to it.
    if (error != 0) {
        std::fprintf(stderr,
                     "Zorvel : le dossier n'a pas pu être verrouillé (%s) ; ce bandeau tourne sans le garder "
                     "pour lui seul.\n",
                     LockFailureReason(error).c_str());
        return true;
    }
    // A socket left by a band that crashed is stale: the lock says no band listens on it.
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this, anotherStart = std::move(anotherStart)] {
                         while (auto* socket = server_->nextPendingConnection()) {
                             if (clients_ >= limits_.clients) {
                                 Drop(socket);
                                 continue;
                             }
                             ++clients_;
                             QObject::connect(socket, &QObject::destroyed, server_.get(),
                                              [this] { --clients_; });
                             Hear(socket, limits_, anotherStart);
                         }
                     });
    if (!server_->listen(name))
        std::fprintf(stderr,
                     "Zorvel : un autre lancement dans ce dossier ne pourra pas montrer ce bandeau (%s).\n",
                     server_->errorString().toLocal8Bit().constData());
    return true;
}

} // namespace zorvel
