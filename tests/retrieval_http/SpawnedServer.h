/*
 * Runs a server program as a child process for as long as the object lives. The constructor takes
 * a free port, lets the caller's function write the configuration and name the command, spawns it
 * and returns only once the port accepts a connection. A nonzero pid_ means a child that still has
 * to be stopped and reaped.
 */
#pragma once

#include "retrieval_http/Sockets.h"
#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorvel::test {

// A real server program on 127.0.0.1 and a free port, run in the foreground from a
// configuration in a temporary folder and stopped by its process id. Its output goes to
// output.txt in that folder.
class SpawnedServer {
public:
    // Writes the configuration for the folder and port, and gives the command line to run.
    using Configure = std::function<std::vector<std::string>(const TempFolder& folder, int port)>;

    explicit SpawnedServer(const Configure& configure) {
        // The temporary LocalPort closes its socket at the end of this statement, which frees the
        // port for the server to bind.
        port_ = LocalPort().Port();
        auto arguments = configure(folder_, port_);
        name_ = arguments.at(0);
        std::vector<char*> argv;
        // These pointers lead into the strings of `arguments`, which must stay unchanged until the
        // spawn.
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string output = (folder_.Path() / "output.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Comes after the open, so that errors join the output in the file; the other way round
        // they would go to the parent's own output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) throw std::runtime_error(name_ + " did not start");
        try {
            WaitUntilListening();
        } catch (...) {
            // The destructor does not run when a constructor throws, so the child would outlive
            // the object without this.
            Stop();
            throw;
        }
    }
    ~SpawnedServer() { Stop(); }
    SpawnedServer(const SpawnedServer&) = delete;
    SpawnedServer& operator=(const SpawnedServer&) = delete;

    int Port() const { return port_; }
    const TempFolder& Folder() const { return folder_; }

    // Harmless when stopped already.
    void Stop() {
        // kill with a pid of 0 would signal the caller's whole process group.
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    void WaitUntilListening() {
        // At 20 ms a pause, 500 attempts give the server at least 10 seconds.
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                // The waitpid above has already reaped the child, so Stop must not signal or await
                // that pid again.
                pid_ = 0;
                throw std::runtime_error(name_ + " ended at start: " + folder_.Read("output.txt"));
            }
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port_));
            bool listening = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (listening) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        throw std::runtime_error(name_ + " does not listen");
    }

    TempFolder folder_;
    std::string name_;
    int port_ = 0;
    pid_t pid_ = 0;
};

} // namespace zorvel::test
