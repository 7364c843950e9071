// zorvel-service: the project's own web server on 127.0.0.1, serving the demo news site.
//   zorvel-service --port N [--period SECONDS] [--write-script FOLDER]
#include "DemoSite.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <httplib.h>
#include <string>

namespace {

httplib::Server* running = nullptr;

void Stop(int) {
    if (running) running->stop();
}

int Usage() {
    std::fprintf(stderr, "usage: zorvel-service --port N [--period SECONDS] [--write-script FOLDER]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    zorvel::service::DemoSite site;
    std::string scriptFolder;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (option == "--port")
            port = std::atoi(value.c_str());
        else if (option == "--period")
            site.periodSeconds = std::atoi(value.c_str());
        else if (option == "--write-script")
            scriptFolder = value;
        else
            return Usage();
    }
    if (port <= 0 || port > 65535) return Usage();

    const std::string host = "127.0.0.1:" + std::to_string(port);
    if (!scriptFolder.empty()) {
        std::ofstream(scriptFolder + "/Zorvel.ini", std::ios::binary)
            << zorvel::service::DemoSite::SearchScript(host);
    }

    httplib::Server server;
    const char* html = "text/html; charset=windows-1252";
    server.Get("/news/", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(site.FrontPage(static_cast<long long>(std::time(nullptr))), html);
    });
    server.Get(R"(/news/(\d+)\.html)", [&](const httplib::Request& request, httplib::Response& response) {
        auto page = site.Article(std::atoi(request.matches[1].str().c_str()));
        if (page.empty())
            response.status = 404;
        else
            response.set_content(page, html);
    });

    running = &server;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    if (!server.listen("127.0.0.1", port)) {
        std::fprintf(stderr, "zorvel-service: cannot listen on %s\n", host.c_str());
        return 1;
    }
    return 0;
}
