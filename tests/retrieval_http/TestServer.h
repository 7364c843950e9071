#pragma once

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace zorvel::test {

// An in-process HTTP(S) server on 127.0.0.1 and a free port, stopped and joined when it goes.
// Handlers that must stall call Hold: it returns when the server is being stopped (or after
// `longest`), so that no stalled handler can keep the test from ending.
template <class Server = httplib::Server> class TestServer {
public:
    template <class... Args> explicit TestServer(Args&&... args) : server_(std::forward<Args>(args)...) {}

    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    Server& operator*() { return server_; }
    Server* operator->() { return &server_; }

    // Binds and serves; the socket listens when this returns, so clients may connect at once.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the accept loop runs would be missed, and the join would hang.
        for (int i = 0; i < 10'000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // True when the server is stopping.
    bool Hold(std::chrono::milliseconds longest = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return released_.wait_for(lock, longest, [this] { return stopping_; });
    }

private:
    Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

} // namespace zorvel::test
