#pragma once

#include <string>

namespace zorvel {

// What the preferences keep for the service channel, which owns it: the client number the
// service host gave, the last message and script offer it made, and where it is.
struct ServiceRecord {
    int Client = 0;
    std::string LastServerMsg;
    std::string LastConfigFile = "1";
    // Host name of the maker's web service, optionally with ":port"; empty until configured.
    std::string ServiceHost;
};

} // namespace zorvel
