#include "retrieval/PageRequest.h"

#include "http/PageAddresses.h"
#include "retrieval/FetchCycle.h"

namespace zorvel {

RequestSettings EntrySettings(const SearchEntry& entry, std::optional<ProxySettings>& proxyInForce) {
    if (entry.useProxy == 1)
        proxyInForce =
            ProxySettings{entry.proxyAddress, entry.proxyPort, entry.proxyUser, entry.proxyPassword};
    return {.user = entry.user,
            .password = entry.password,
            .basicAuthentication = !entry.user.empty(),
            .proxy = proxyInForce,
            .credentialsFor = PageUrl(entry.value)};
}

HttpResult<HttpResponse> GetOnceMoreForProxy(HttpPort& http, const std::string& url,
                                             const RequestSettings& settings, const ShellState& shell) {
    if (shell.closing) return HttpResponse{};
    auto answer = http.Get(url, settings);
    // A proxy that asks for authorization fails the first request; it is tried once more.
    if (!answer && answer.error().ProxyAskedForAuthorization()) return http.Get(url, settings);
    return answer;
}

} // namespace zorvel
