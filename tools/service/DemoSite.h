#pragma once

#include <string>

namespace zorvel::service {

// The demo news site: three sections whose headlines move on every `periodSeconds`.
// Pages are Windows-1252, as the band reads them.
struct DemoSite {
    int periodSeconds = 60;

    // The front page at "/news/" for a given moment (seconds since the epoch).
    std::string FrontPage(long long now) const;
    // An article page "/news/<number>.html"; empty when there is no such article.
    std::string Article(int number) const;
    // The search script that reads the front page served on host:port.
    static std::string SearchScript(const std::string& hostAndPort);
};

} // namespace zorvel::service
