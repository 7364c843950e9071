#pragma once

#include "retrieval_http/SpawnedServer.h"

#include <filesystem>
#include <string>

namespace zorvel::test {

// A real nginx on 127.0.0.1 serving the files of a folder, with gzip switched on as the
// system's own configuration has it and every other setting left as nginx has it. Each request
// is logged as "<uri> <protocol> <connection number> <status> <content encoding>".
class Nginx {
public:
    Nginx()
        : server_([](const TempFolder& folder, int port) -> std::vector<std::string> {
              const std::string path = folder.Path().string();
              std::filesystem::create_directory(folder.Path() / "site");
              folder.Write("nginx.conf",
                           "daemon off;\nmaster_process off;\npid " + path +
                               "/nginx.pid;\nevents {}\nhttp {\n"
                               "  include /etc/nginx/mime.types;\n"
                               "  log_format requests '$request_uri $server_protocol $connection "
                               "$status $sent_http_content_encoding';\n"
                               "  access_log " +
                               path + "/access.log requests;\n  client_body_temp_path " + path +
                               "/body;\n  proxy_temp_path " + path + "/proxy;\n  fastcgi_temp_path " + path +
                               "/fastcgi;\n  uwsgi_temp_path " + path + "/uwsgi;\n  scgi_temp_path " + path +
                               "/scgi;\n  gzip on;\n  server {\n    listen 127.0.0.1:" +
                               std::to_string(port) + ";\n    root " + path + "/site;\n  }\n}\n");
              return {"/usr/sbin/nginx", "-e", path + "/error.log", "-p", path, "-c", path + "/nginx.conf"};
          }) {}

    int Port() const { return server_.Port(); }
    // Serves `bytes` at "/<name>", which may name folders.
    void Put(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((server_.Folder().Path() / "site" / name).parent_path());
        server_.Folder().Write("site/" + name, bytes);
    }
    // Stops the server first: a request is logged after its answer went out.
    std::string StoppedLog() {
        server_.Stop();
        return server_.Folder().Read("access.log");
    }

private:
    SpawnedServer server_;
};

} // namespace zorvel::test
