#pragma once

#include "DemoSite.h"
#include "ServiceHost.h"

#include <httplib.h>
#include <memory>
#include <optional>
#include <string>

namespace zorvel::service {

// One server for the demo news site ("/news/") and, with a configuration, the service host:
// the check-in "/updatezorvel.jsp", the search script "/zorvel.ini", the home page "/" and the
// page the information window links to, "/generic/51/".
class ReferenceHost {
public:
    ReferenceHost(DemoSite site, std::optional<ServiceConfig> config);

    // Adds the routes; `hostAndPort` is where the server listens, for the demo site's script
    // when a request does not say which host it asked for.
    void Install(httplib::Server& server, const std::string& hostAndPort);

private:
    DemoSite site_;
    std::optional<ServiceConfig> config_;
    std::unique_ptr<ClientCounter> counter_;
};

} // namespace zorvel::service
