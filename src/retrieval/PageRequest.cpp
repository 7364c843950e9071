#include "retrieval/PageRequest.h"

namespace zorvel {

void UseEntrySettings(HttpPort& http, const TSearchInfo& entry) {
    http.SetCredentials(entry.User, entry.Password, !entry.User.empty());
    if (entry.UseProxy == 1)
        http.SetProxy(entry.ProxyAddress, entry.ProxyPort, entry.ProxyUser, entry.ProxyPassword);
}

HttpResponse GetOnceMoreForProxy(HttpPort& http, const std::string& url, RunState& state) {
    state.ProxyAuthRequested = false;
    HttpResponse response;
    if (!state.Closing) {
        try {
            response = http.Get(url);
        } catch (const HttpError&) {
            // A proxy that asks for authorization fails the first request; it is tried once more.
            if (!state.ProxyAuthRequested) throw;
        }
    }
    if (state.ProxyAuthRequested) response = http.Get(url);
    return response;
}

} // namespace zorvel
