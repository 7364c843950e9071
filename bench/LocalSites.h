#pragma once

#include <chrono>
#include <functional>
#include <httplib.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zorvel::bench {

// Web servers on 127.0.0.1, 127.0.0.2 and so on (the whole 127/8 block is the loopback), each
// serving several requests at once from its thread pool and answering /page/N after `delay`
// with the text `page(N)`, or as `answer` answers it. `logger` hears of every answer once it
// is sent. Stopped and joined when they go.
class LocalSites {
public:
    using Answer = std::function<void(int n, const httplib::Request&, httplib::Response&)>;

    LocalSites(int hosts, std::chrono::milliseconds delay, std::function<std::string(int)> page)
        : LocalSites(hosts, delay,
                     [page = std::move(page)](int n, const httplib::Request&, httplib::Response& response) {
                         response.set_content(page(n), "text/html");
                     }) {}

    LocalSites(int hosts, std::chrono::milliseconds delay, Answer answer, httplib::Logger logger = nullptr)
        : answer_(std::move(answer)) {
        for (int host = 1; host <= hosts; ++host) {
            auto& site = sites_.emplace_back(std::make_unique<Site>());
            site->address = "127.0.0." + std::to_string(host);
            site->server.Get(R"(/page/(\d+))",
                             [this, delay](const httplib::Request& request, httplib::Response& response) {
                                 if (delay.count() > 0)
                                     std::this_thread::sleep_for(delay); // the site's own latency
                                 answer_(std::stoi(request.matches[1]), request, response);
                             });
            if (logger) site->server.set_logger(logger);
            // As web servers do on kept connections: without it, the last piece of each answer
            // waits for the client's delayed acknowledgement, 40 ms a page on Linux.
            site->server.set_tcp_nodelay(true);
            site->port = site->server.bind_to_any_port(site->address);
            if (site->port < 0) throw std::runtime_error("cannot listen on " + site->address);
            site->thread = std::thread([&server = site->server] { server.listen_after_bind(); });
            while (!site->server.is_running())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalSites() {
        for (auto& site : sites_) {
            site->server.stop();
            site->thread.join();
        }
    }
    LocalSites(const LocalSites&) = delete;
    LocalSites& operator=(const LocalSites&) = delete;

    // The address of page `n`, without its scheme, spread over the hosts in turn.
    std::string Address(int n) const {
        const auto& site = *sites_[static_cast<std::size_t>(n) % sites_.size()];
        return site.address + ":" + std::to_string(site.port) + "/page/" + std::to_string(n);
    }

private:
    struct Site {
        httplib::Server server;
        std::string address;
        int port = 0;
        std::thread thread;
    };
    Answer answer_;
    std::vector<std::unique_ptr<Site>> sites_;
};

} // namespace zorvel::bench
