#pragma once

#include "base/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace zorvel {

// Why a request failed, as far as the user is told; the message keeps the client's detail.
enum class HttpFailure {
    Other,
    TimedOut,
    Status,  // an error status; HttpError::Status says which
    Refused, // nothing listens at the address
    UnknownHost,
    TooLarge,
    ProxyRefused, // the proxy asks for authorization or refuses to carry the request
    Aborted,
    Certificate,      // the server's certificate is not trusted, or not for its name
    ProxyUnreachable, // the proxy's host is unknown or nothing listens there
    Incomplete,       // the body was cut short, or its compressed stream did not end whole
    // Kept last: the tray tip's fuzzer takes every kind up to it.
};

// Why a request failed: network error, time-out, error status, refused proxy, too large or cut
// a body, or an abort by Disconnect. A value, handed back in place of the answer. The user is
// told its kind, its status and where a redirect points; never the message.
class HttpError {
public:
    explicit HttpError(std::string message, HttpFailure kind = HttpFailure::Other, int status = 0)
        : message_(std::move(message)), kind_(kind), status_(status) {}

    HttpFailure Kind() const { return kind_; }
    int Status() const { return status_; }
    // The client's own words, with their detail, for the tests to print.
    const std::string& Message() const { return message_; }
    // Where a redirect points: an absolute http or https address; empty for other failures and
    // for a target that cannot be read.
    const std::string& MovedTo() const { return movedTo_; }
    HttpError& Moved(std::string target) {
        movedTo_ = std::move(target);
        return *this;
    }
    // The proxy asked for authorization: a request made alone is then worth making once more.
    bool ProxyAskedForAuthorization() const { return proxyAsked_; }
    HttpError& ProxyAsked() {
        proxyAsked_ = true;
        return *this;
    }

private:
    std::string message_;
    HttpFailure kind_;
    int status_;
    std::string movedTo_;
    bool proxyAsked_ = false;
};

// A request's answer or its failure.
template <class T> using HttpResult = Result<T, HttpError>;

struct HttpResponse {
    int status = 0;
    std::string body;        // as received, bytes, once a gzip or deflate encoding is undone
    std::string contentType; // the Content-Type header, empty when absent
};

struct ProxySettings {
    std::string server;
    int port = 0;
    // Told to the proxy alone, and only when a server is named: never to the site it reaches.
    std::string user, password;
};

// What one request is sent with; the client keeps none of it for the next.
struct RequestSettings {
    // Sent to the server of `credentialsFor` only (see SameServer): a request to any other
    // goes without them, so that a link to a stranger's site never learns a page's password.
    std::string user = {}, password = {};
    bool basicAuthentication = false;
    // None: straight to the server.
    std::optional<ProxySettings> proxy;
    // Asks with the ETag and Last-Modified of the request's last full answer, and takes a
    // "304 Not Modified" as that answer again. Only the fetch cycle's pages ask so: a script
    // download or a check-in must always get what the server has now.
    bool revalidate = false;
    // The address whose server the user and password belong to.
    std::string credentialsFor = {};
};

// What the fetch cycle, the page save and the script download need of an HTTP client.
// The real one is HttpClient (libcurl); tests of interleavings use a scripted one.
// Every request accepts gzip and deflate bodies; callers see the decoded bytes, and the limit
// on a body's size counts those. A body is whole or its request fails: one cut short, even at a
// compressed stream's middle where the transfer itself looks complete, fails as Incomplete.
// A failure comes back as a value; a proxy that asked for authorization says so in it.
class HttpPort {
public:
    virtual ~HttpPort() = default;

    // Blocking GET that keeps the window messages flowing while it waits. Basic authentication
    // is sent only when the settings switch it on and the request goes to their server.
    virtual HttpResult<HttpResponse> Get(const std::string& url, const RequestSettings& settings) = 0;
    // Starts a GET and returns at once; requests started together run side by side, a few to a
    // host. One that a proxy refuses for want of authorization is made once more. One that
    // cannot start fails when collected.
    // With `revalidate`, the client remembers each request's last 200 answer that had a body
    // and an ETag or a Last-Modified, sends them back as If-None-Match and If-Modified-Since,
    // and collects a 304 as that answer, status 200. A request is its address (as libcurl
    // normalises it) with the credentials and proxy it is sent with, so that no account is
    // handed another's page. A 304 to a request that had nothing to ask with fails like any
    // other status; the answer of a request that failed is never kept.
    virtual std::size_t Start(const std::string& url, const RequestSettings& settings) = 0;
    // Waits, keeping the window messages flowing, for the answer of a started request, in any
    // order.
    virtual HttpResult<HttpResponse> Collect(std::size_t request) = 0;

    // Aborts a request waiting in Get or Collect and every started one not yet collected
    // (callable from inside the message pump); harmless otherwise.
    virtual void Disconnect() = 0;
    // Ends a fetch cycle: the answers kept for pages it did not ask for are forgotten (the
    // script no longer has them), and the connections kept open for its requests are closed.
    virtual void EndCycle() = 0;
};

} // namespace zorvel
