#pragma once

#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zorvel::test {

// A self-signed certificate for 127.0.0.1 in <name>.pem with its key in <name>.key, made with
// the openssl command line.
inline void MakeCertificate(const TempFolder& folder, const std::string& name) {
    std::string base = (folder.Path() / name).string();
    std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                          " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                          base + ".key -out " + base + ".pem 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl failed");
}

} // namespace zorvel::test
