#include "http/SiteKey.h"

#include <cctype>
#include <curl/curl.h>

namespace zorvel {

std::string SiteKey(const std::string& url) {
    CURLU* parts = curl_url();
    std::string site = url; // one that does not parse fails at once anyway
    char *host = nullptr, *port = nullptr;
    if (parts && curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        std::string name = host;
        if (name.size() > 1 && name.back() == '.') name.pop_back();
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        site = name + ":" + port;
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parts);
    return site;
}

} // namespace zorvel
