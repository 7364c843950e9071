#include "retrieval/PageRequest.h"

namespace zorvel {

void UseEntrySettings(HttpPort& http, const SearchEntry& entry) {
    http.SetCredentials(entry.User, entry.Password, !entry.User.empty());
    if (entry.UseProxy == 1)
        http.SetProxy(entry.ProxyAddress, entry.ProxyPort, entry.ProxyUser, entry.ProxyPassword);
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
