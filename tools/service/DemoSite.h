#pragma once

#include <string>

namespace zorvel::service {

// The demo news site: three sections whose headlines move on every `periodSeconds`.
// Pages are Windows-1252, as the band reads them.
struct DemoSite {
    int periodSeconds = 60;

    // The front page at "/news/" for a given moment (seconds since the epoch).
    std::string FrontPage(long long now) const;
    // The RSS 2.0 feed at "/news/fil.xml": the latest headlines first, their titles in CDATA
    // sections, their links absolute on host:port.
    std::string Feed(long long now, const std::string& hostAndPort) const;
    // An article page "/news/<number>.html"; empty when there is no such article.
    std::string Article(int number) const;
    // Which period a moment falls in: the headlines move on with it.
    long long Step(long long now) const;
    // The search script that reads the front page and the feed served on host:port.
    static std::string SearchScript(const std::string& hostAndPort);
};

} // namespace zorvel::service
