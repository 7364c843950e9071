#include "http/KnownAnswers.h"

#include "UrlParts.h"

#include <curl/curl.h>
#include <functional>

namespace zorvel {
namespace {} // namespace

std::vector<std::string> ConditionalHeaders(const KnownAnswer& known) {
    std::vector<std::string> lines;
    if (!known.etag.empty()) lines.push_back("If-None-Match: " + known.etag);
    if (!known.lastModified.empty()) lines.push_back("If-Modified-Since: " + known.lastModified);
    return lines;
}

AnswerKey KnownAnswers::KeyOf(const std::string& url, const RequestSettings& settings) {
    AnswerKey key;
    // A zero between the passwords keeps "ab"+"c" apart from "a"+"bc".
    std::string secrets;
    const UrlHandle parts = NewUrl();
    if (parts && curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) == CURLUE_OK) {
        secrets = UrlPart(parts.get(), CURLUPART_PASSWORD).value_or("");
        curl_url_set(parts.get(), CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(parts.get(), CURLUPART_FRAGMENT, nullptr, 0);
        key.url = UrlPart(parts.get(), CURLUPART_URL).value_or("");
    } else {
        key.url = url; // one that does not parse fails at once anyway
    }
    if (settings.basicAuthentication) {
        key.user = settings.user;
        secrets += '\0' + settings.password;
    }
    if (const auto& proxy = settings.proxy; proxy && !proxy->server.empty()) {
        key.proxy = proxy->server + ":" + std::to_string(proxy->port) + " " + proxy->user;
        secrets += '\0' + proxy->password;
    }
    key.secrets = std::hash<std::string>{}(secrets);
    return key;
}

std::shared_ptr<const KnownAnswer> KnownAnswers::Find(const AnswerKey& key) {
    const auto found = answers_.find(key);
    if (found == answers_.end()) return nullptr;
    found->second.asked = true;
    found->second.lastAsked = ++clock_;
    return found->second.answer;
}

void KnownAnswers::Erase(std::map<AnswerKey, Kept>::iterator kept) {
    bytes_ -= kept->second.bytes;
    answers_.erase(kept);
}

void KnownAnswers::Record(const AnswerKey& key, KnownAnswer answer) {
    if (const auto old = answers_.find(key); old != answers_.end()) Erase(old);
    const std::size_t bytes = answer.response.body.size() + answer.response.contentType.size() +
                              answer.etag.size() + answer.lastModified.size();
    if (answer.response.body.empty() || (answer.etag.empty() && answer.lastModified.empty()) ||
        bytes > maxBytes_)
        return;
    while (bytes_ + bytes > maxBytes_) {
        auto oldest = answers_.begin();
        for (auto kept = answers_.begin(); kept != answers_.end(); ++kept)
            if (kept->second.lastAsked < oldest->second.lastAsked) oldest = kept;
        Erase(oldest);
    }
    answers_[key] = {.answer = std::make_shared<const KnownAnswer>(std::move(answer)),
                     .bytes = bytes,
                     .lastAsked = ++clock_,
                     .asked = true};
    bytes_ += bytes;
}

void KnownAnswers::DropUnasked() {
    for (auto kept = answers_.begin(); kept != answers_.end();) {
        if (kept->second.asked) {
            kept->second.asked = false;
            ++kept;
        } else {
            bytes_ -= kept->second.bytes;
            kept = answers_.erase(kept);
        }
    }
}

} // namespace zorvel
