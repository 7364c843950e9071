#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zorvel::test {

// A port on 127.0.0.1 that is taken but not listening: connections to it are refused, and no
// other program can start listening on it while this object lives.
// With `stalled`, it listens with a full queue and never accepts: connection attempts then
// get no answer at all, as from a host that is down.
class LocalPort {
public:
    explicit LocalPort(bool stalled = false) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no local port");
        port_ = ntohs(address.sin_port);
        if (!stalled) return;
        if (listen(fd_, 0) != 0) throw std::runtime_error("cannot listen");
        // Fill the queue so that the kernel drops further connection attempts.
        for (int i = 0; i < 3; ++i) {
            int filler = socket(AF_INET, SOCK_STREAM, 0);
            fcntl(filler, F_SETFL, O_NONBLOCK);
            connect(filler, reinterpret_cast<sockaddr*>(&address), length);
            fillers_.push_back(filler);
        }
    }
    ~LocalPort() {
        for (int filler : fillers_)
            close(filler);
        close(fd_);
    }
    LocalPort(const LocalPort&) = delete;
    LocalPort& operator=(const LocalPort&) = delete;

    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

} // namespace zorvel::test
