#pragma once

#include "retrieval/HttpPort.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorvel::test {

// An HTTP client that answers from a table, records what was asked, and can run an action
// "while the request waits" (a click, a timer tick, a shutdown), as the real pump does.
class ScriptedHttp : public HttpPort {
public:
    struct Answer {
        Answer() = default;
        Answer(std::string text) : body(std::move(text)) {}
        std::string body;
        bool fails = false;
        std::string contentType = "text/html";
        // Runs while the request waits; the request then fails if Disconnect was called.
        std::function<void()> whileWaiting;
        bool asksProxyAuthorization = false;
    };

    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
    std::vector<std::string> credentials; // "user/password/on|off" at each request
    int disconnects = 0;
    int aborts = 0; // requests broken off by Disconnect while they waited

    void SetCredentials(const std::string& user, const std::string& password, bool basic) override {
        user_ = user + "/" + password + (basic ? "/on" : "/off");
    }
    void SetProxy(const std::string& server, int port, const std::string&, const std::string&) override {
        proxy = server + ":" + std::to_string(port);
    }
    void SetProxyAuthorizationHandler(std::function<void()> handler) override {
        proxyHandler_ = std::move(handler);
    }

    HttpResponse Get(const std::string& url) override {
        requests.push_back(url);
        credentials.push_back(user_);
        aborted_ = false;
        auto found = answers.find(url);
        if (found == answers.end()) throw HttpError("connection refused");
        auto& answer = found->second;
        if (answer.whileWaiting) {
            auto action = std::move(answer.whileWaiting);
            answer.whileWaiting = nullptr;
            action();
        }
        if (aborted_) {
            ++aborts;
            throw HttpError("aborted");
        }
        if (answer.asksProxyAuthorization && proxyHandler_) {
            answer.asksProxyAuthorization = false;
            proxyHandler_();
            throw HttpError("407 proxy authentication required");
        }
        if (answer.fails) throw HttpError("404");
        return {200, answer.body, answer.contentType};
    }

    void Disconnect() override {
        ++disconnects;
        aborted_ = true;
    }

    std::string proxy;

private:
    std::string user_;
    bool aborted_ = false;
    std::function<void()> proxyHandler_;
};

} // namespace zorvel::test
