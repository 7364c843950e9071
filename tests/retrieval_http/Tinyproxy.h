#pragma once

#include "retrieval_http/Sockets.h"
#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorvel::test {

// A real tinyproxy on 127.0.0.1 that asks for basic authentication, run in the foreground
// from a configuration in a temporary folder and stopped by its process id.
class Tinyproxy {
public:
    Tinyproxy(const std::string& user, const std::string& password) {
        port_ = LocalPort().Port();
        std::string folder = folder_.Path().string();
        folder_.Write("tinyproxy.conf", "Port " + std::to_string(port_) +
                                            "\nListen 127.0.0.1\nTimeout 60\nMaxClients 20\n"
                                            "Allow 127.0.0.1\nBasicAuth " +
                                            user + " " + password + "\nLogFile \"" + folder +
                                            "/tinyproxy.log\"\nPidFile \"" + folder + "/tinyproxy.pid\"\n");
        std::string config = folder + "/tinyproxy.conf";
        std::string output = folder + "/output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        char* argv[] = {const_cast<char*>("tinyproxy"), const_cast<char*>("-d"), const_cast<char*>("-c"),
                        config.data(), nullptr};
        int failed = posix_spawnp(&pid_, "tinyproxy", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) throw std::runtime_error("tinyproxy did not start");
        try {
            WaitUntilListening();
        } catch (...) {
            Stop();
            throw;
        }
    }
    ~Tinyproxy() { Stop(); }
    Tinyproxy(const Tinyproxy&) = delete;
    Tinyproxy& operator=(const Tinyproxy&) = delete;

    int Port() const { return port_; }
    std::string Log() const { return folder_.Read("tinyproxy.log"); }

private:
    void Stop() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        return address;
    }

    void WaitUntilListening() {
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                throw std::runtime_error("tinyproxy ended at start: " + folder_.Read("output.txt"));
            }
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = Loopback(port_);
            bool listening = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (listening) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        throw std::runtime_error("tinyproxy does not listen");
    }

    TempFolder folder_;
    int port_ = 0;
    pid_t pid_ = 0;
};

} // namespace zorvel::test
