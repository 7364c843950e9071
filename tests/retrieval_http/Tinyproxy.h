/*
 * Gives a test a tinyproxy process to fetch through. The constructor hands SpawnedServer a
 * function that writes the configuration and returns the command line, and the log is read back
 * from the same folder.
 */
#pragma once

#include "retrieval_http/SpawnedServer.h"

#include <string>

namespace zorvel::test {

// A real tinyproxy on 127.0.0.1 that asks for basic authentication.
class Tinyproxy {
public:
    // User and password go into the BasicAuth line unquoted, so neither may hold a space or a line
    // break.
    Tinyproxy(const std::string& user, const std::string& password)
        : server_([&](const TempFolder& folder, int port) -> std::vector<std::string> {
              const std::string path = folder.Path().string();
              folder.Write("tinyproxy.conf", "Port " + std::to_string(port) +
                                                 "\nListen 127.0.0.1\nTimeout 60\nMaxClients 20\n"
                                                 "Allow 127.0.0.1\nBasicAuth " +
                                                 user + " " + password + "\nLogFile \"" + path +
                                                 "/tinyproxy.log\"\nPidFile \"" + path +
                                                 "/tinyproxy.pid\"\n");
              // -d keeps tinyproxy in the foreground, so the spawned process is the server itself.
              return {"tinyproxy", "-d", "-c", path + "/tinyproxy.conf"};
          }) {}

    int Port() const { return server_.Port(); }
    std::string Log() const { return server_.Folder().Read("tinyproxy.log"); }

private:
    SpawnedServer server_;
};

} // namespace zorvel::test
