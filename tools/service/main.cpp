// zorvel-service: the project's own web server, the demo news site and the reference service
// host. It listens on 127.0.0.1 unless told otherwise.
//   zorvel-service --port N [--listen ADDRESS] [--period SECONDS] [--write-script FOLDER]
//                  [--config FILE]
#include "ReferenceHost.h"
#include "config/SearchScriptReader.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <string>

namespace {

// A signal handler receives nothing but the signal number, so Stop reaches the server through this
// pointer.
httplib::Server* running = nullptr;

void Stop(int) {
    if (running) running->stop();
}

int Usage() {
    std::fprintf(stderr, "usage: zorvel-service --port N [--listen ADDRESS] [--period SECONDS] "
                         "[--write-script FOLDER] [--config FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string address = "127.0.0.1";
    zorvel::service::DemoSite site;
    std::string scriptFolder;
    std::optional<zorvel::service::ServiceConfig> config;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Options come in pairs and each pass uses up two arguments, so a last name without a
        // value ends in the usage text.
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (option == "--port") {
            // Text that is not a number gives 0, which the range check after the loop rejects just
            // like a missing --port.
            port = std::atoi(value.c_str());
        } else if (option == "--listen") {
            address = value;
        } else if (option == "--period") {
            site.periodSeconds = std::atoi(value.c_str());
        } else if (option == "--write-script") {
            scriptFolder = value;
        } else if (option == "--config") {
            try {
                // Read while parsing, so a bad configuration ends the program before a script is
                // written or the port is opened.
                config = zorvel::service::ReadServiceConfig(value);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "zorvel-service: %s\n", error.what());
                return 1;
            }
        } else {
            return Usage();
        }
    }
    if (port <= 0 || port > 65535) return Usage();

    const std::string host = "127.0.0.1:" + std::to_string(port);
    if (!scriptFolder.empty()) {
        // Binary mode keeps the script's line ends as they are. The temporary stream closes at the
        // end of the statement, before the server starts.
        std::ofstream(scriptFolder + "/" + zorvel::kScriptFileName, std::ios::binary)
            << zorvel::service::DemoSite::SearchScript(host);
    }

    httplib::Server server;
    zorvel::service::ReferenceHost reference(site, std::move(config));
    reference.Install(server, host);

    // Set before the handlers are installed, so that a signal arriving right after finds the
    // server.
    running = &server;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    // Blocks while the server runs; Stop makes it return, and the program then ends with 0.
    if (!server.listen(address, port)) {
        std::fprintf(stderr, "zorvel-service: cannot listen on %s:%d\n", address.c_str(), port);
        return 1;
    }
    return 0;
}
