#include "retrieval/PageRequest.h"

#include "http/PageAddresses.h"
#include "retrieval/FetchCycle.h"

namespace zorvel {

RequestSettings EntrySettings(const SearchEntry& entry, std::optional<ProxySettings>& proxyInForce) {
    if (entry.UseProxy == 1)
        proxyInForce =
            ProxySettings{entry.ProxyAddress, entry.ProxyPort, entry.ProxyUser, entry.ProxyPassword};
    return {.user = entry.User,
            .password = entry.Password,
            .basicAuthentication = !entry.User.empty(),
            .proxy = proxyInForce,
            .credentialsFor = PageUrl(entry.Value)};
}

HttpResult<HttpResponse> GetOnceMoreForProxy(HttpPort& http, const std::string& url,
                                             const RequestSettings& settings, const ShellState& shell) {
    if (shell.Closing) return HttpResponse{};
    auto answer = http.Get(url, settings);
    // A proxy that asks for authorization fails the first request; it is tried once more.
    if (!answer && answer.error().ProxyAskedForAuthorization()) return http.Get(url, settings);
    return answer;
}

} // namespace zorvel
