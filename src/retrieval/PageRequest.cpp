#include "retrieval/PageRequest.h"

namespace zorvel {

RequestSettings EntrySettings(const SearchEntry& entry) {
    RequestSettings settings{entry.User, entry.Password, !entry.User.empty(), std::nullopt, false};
    if (entry.UseProxy == 1)
        settings.proxy =
            ProxySettings{entry.ProxyAddress, entry.ProxyPort, entry.ProxyUser, entry.ProxyPassword};
    return settings;
}

void UseEntrySettings(HttpPort& http, const SearchEntry& entry) {
    const auto settings = EntrySettings(entry);
    http.SetCredentials(settings.user, settings.password, settings.basicAuthentication);
    if (const auto& proxy = settings.proxy)
        http.SetProxy(proxy->server, proxy->port, proxy->user, proxy->password);
}

HttpResponse GetOnceMoreForProxy(HttpPort& http, const std::string& url, bool& proxyAuthRequested,
                                 const ShellState& shell) {
    proxyAuthRequested = false;
    HttpResponse response;
    if (!shell.Closing) {
        try {
            response = http.Get(url);
        } catch (const HttpError&) {
            // A proxy that asks for authorization fails the first request; it is tried once more.
            if (!proxyAuthRequested) throw;
        }
    }
    if (proxyAuthRequested) response = http.Get(url);
    return response;
}

} // namespace zorvel
