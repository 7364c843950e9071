#pragma once

#include "http/HttpPort.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorvel::test {

// An HTTP client that answers from a table, records what was asked, and can run an action
// "while the request waits" (a click, a timer tick, a shutdown), as the real pump does.
// Requests started together arrive in the order of `arrivals`, whatever order they are
// collected in: an answer's action runs when it arrives, so it may run while an earlier page
// is still awaited.
class ScriptedHttp : public HttpPort {
public:
    struct Answer {
        Answer() = default;
        Answer(std::string text) : body(std::move(text)) {}
        std::string body;
        bool fails = false;  // with a 404
        std::string movedTo; // when set, a 301 to it
        std::string contentType = "text/html";
        // Runs while the request waits; the request then fails if Disconnect was called.
        std::function<void()> whileWaiting;
        bool asksProxyAuthorization = false;
    };

    std::map<std::string, Answer> answers;
    // URLs of started requests in the order their answers arrive; the others arrive when
    // collected.
    std::vector<std::string> arrivals;
    std::vector<std::string> requests;
    std::vector<std::string> credentials; // "user/password/on|off" at each request
    std::vector<std::string> proxies;     // "server:port", or empty, at each request
    int disconnects = 0;
    int aborts = 0; // requests broken off by Disconnect while they waited

    HttpResult<HttpResponse> Get(const std::string& url, const RequestSettings& settings) override {
        Record(url, settings);
        aborted_ = false;
        Arrive(url);
        if (aborted_) {
            ++aborts;
            return HttpError("aborted");
        }
        auto* answer = Find(url);
        if (!answer) return Refused();
        if (answer->asksProxyAuthorization) {
            answer->asksProxyAuthorization = false;
            return HttpError("407 proxy authentication required", HttpFailure::ProxyRefused).ProxyAsked();
        }
        return Respond(*answer);
    }

    std::size_t Start(const std::string& url, const RequestSettings& settings) override {
        Record(url, settings);
        started_.push_back({url, settings});
        return started_.size() - 1;
    }

    HttpResult<HttpResponse> Collect(std::size_t request) override {
        // Earlier arrivals come in while this request waits. Indices, not references: what
        // runs on an arrival may start requests.
        for (const auto& url : arrivals) {
            if (started_.at(request).arrived) break;
            for (std::size_t other = 0; other < started_.size(); ++other)
                if (started_[other].url == url && !started_[other].arrived && !started_[other].aborted) {
                    ArriveStarted(other);
                    break;
                }
        }
        if (!started_.at(request).arrived && !started_[request].aborted) ArriveStarted(request);
        const Started awaited = started_[request];
        if (awaited.aborted) {
            ++aborts;
            return HttpError("aborted");
        }
        auto* answer = Find(awaited.url);
        if (!answer) return Refused();
        if (answer->asksProxyAuthorization) {
            // The client repeats it once by itself.
            answer->asksProxyAuthorization = false;
            Record(awaited.url, awaited.settings);
        }
        return Respond(*answer);
    }

    void Disconnect() override {
        ++disconnects;
        aborted_ = true;
        for (auto& request : started_)
            if (!request.arrived) request.aborted = true;
    }
    void EndCycle() override { ++endCycles; }
    int endCycles = 0;

private:
    struct Started {
        std::string url;
        RequestSettings settings;
        bool arrived = false;
        bool aborted = false;
    };

    void Record(const std::string& url, const RequestSettings& settings) {
        requests.push_back(url);
        credentials.push_back(settings.user + "/" + settings.password +
                              (settings.basicAuthentication ? "/on" : "/off"));
        proxies.push_back(settings.proxy ? settings.proxy->server + ":" + std::to_string(settings.proxy->port)
                                         : std::string());
    }

    Answer* Find(const std::string& url) {
        auto found = answers.find(url);
        return found == answers.end() ? nullptr : &found->second;
    }
    static HttpError Refused() { return HttpError("connection refused", HttpFailure::Refused); }

    void ArriveStarted(std::size_t request) {
        started_[request].arrived = true;
        Arrive(started_[request].url);
    }

    // The answer comes in: its action runs now.
    void Arrive(const std::string& url) {
        auto found = answers.find(url);
        if (found == answers.end() || !found->second.whileWaiting) return;
        auto action = std::move(found->second.whileWaiting);
        found->second.whileWaiting = nullptr;
        action();
    }

    static HttpResult<HttpResponse> Respond(const Answer& answer) {
        if (answer.fails) return HttpError("404", HttpFailure::Status, 404);
        if (!answer.movedTo.empty()) return HttpError("301", HttpFailure::Status, 301).Moved(answer.movedTo);
        return HttpResponse{200, answer.body, answer.contentType};
    }

    bool aborted_ = false;
    std::vector<Started> started_;
};

} // namespace zorvel::test
