#pragma once

#include <string>

namespace zorvel {

// What the preferences keep for the service channel, which owns it: the client number the
// service host gave, the last message and script offer it made, and where it is.
struct ServiceRecord {
    int client = 0;
    std::string lastServerMsg;
    std::string lastConfigFile = "1";
    // Host name of the maker's web service, optionally with ":port"; empty until configured.
    std::string serviceHost;
};

} // namespace zorvel
