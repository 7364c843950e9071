/*
 * Performs one blocking HTTP GET at a time over libcurl's multi interface, running the caller's
 * pump function while it waits. Credentials, proxy and limits are kept in the client and applied
 * to a new easy handle for each request, so a change counts from the next Get. Get configures the
 * transfer, drives it to its end and then turns the outcome into a response or an HttpError. Since
 * the pump can run code that calls back into the client, a busy flag refuses a nested Get and an
 * abort flag carries a Disconnect to the waiting loop.
 */
#include "retrieval/HttpClient.h"

#include "base/FlagGuard.h"

#include <curl/curl.h>
#include <utility>

namespace zorvel {
namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(50);

// The static keeps the first result for the whole run: after a failed start each later client
// throws too, without trying again.
void InitCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) throw HttpError("the network library did not start");
}

// Addresses come from hand-written scripts in Windows-1252; libcurl refuses spaces and would
// send other bytes raw.
std::string EscapeUnsafeBytes(const std::string& url) {
    constexpr const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : url) {
        // Unsigned, or bytes from 0x80 up could turn negative and index kHex out of range. 0xE9
        // becomes "%E9" and a space "%20"; '%' itself passes, so addresses already escaped are not
        // escaped twice.
        auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

} // namespace

// Owns what libcurl holds for one request. libcurl is given pointers to the object itself and to
// its error buffer, so it must stay in place until the handle is cleaned up; hence no copies.
struct HttpClient::Transfer {
    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    bool added = false;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};

    explicit Transfer(CURLM* m) : multi(m) {
        if (!easy) throw HttpError("no memory for a request");
    }
    // The handle leaves the multi handle before it is destroyed, and the header list goes last
    // because libcurl does not copy it. `added` stays false when the request failed before it was
    // started.
    ~Transfer() {
        if (added) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Returning less than it was given makes libcurl end the transfer with a write error; Finish
    // looks at the status and `tooLarge` first, so that error does not hide the real reason.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        long status = 0;
        curl_easy_getinfo(self.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300) return 0; // the answer fails anyway: no need for its body
        // Subtracting cannot wrap, as the body never grows past maxBody, whereas adding the sizes
        // could overflow. With a limit of 100 and 90 bytes held, 10 more fit and 11 end the
        // transfer.
        if (bytes > self.maxBody - self.body.size()) {
            self.tooLarge = true;
            return 0;
        }
        self.body.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient(std::string userAgent, std::function<void()> pump, HttpLimits limits)
    : userAgent_(std::move(userAgent)), pump_(std::move(pump)), limits_(limits) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw HttpError("no memory for the network client");
}

HttpClient::~HttpClient() {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::SetCredentials(const std::string& user, const std::string& password,
                                bool basicAuthentication) {
    user_ = user;
    password_ = password;
    basicAuthentication_ = basicAuthentication;
}

void HttpClient::SetProxy(const std::string& server, int port, const std::string& user,
                          const std::string& password) {
    proxySet_ = true;
    proxyServer_ = server;
    proxyPort_ = port;
    proxyUser_ = user;
    proxyPassword_ = password;
}

void HttpClient::SetProxyAuthorizationHandler(std::function<void()> handler) {
    proxyAuthorizationHandler_ = std::move(handler);
}

// Only raises a flag, which Wait reads once the pump returns; the handle is not touched from
// inside the pump.
void HttpClient::Disconnect() {
    // Connections are never kept between requests, so only a waiting request has one to drop.
    if (busy_) abortRequested_ = true;
}

HttpResponse HttpClient::Get(const std::string& url) {
    if (busy_) throw HttpError("another request of this client is still waiting");
    FlagGuard idle(busy_);
    // A request aborted earlier leaves the flag up, and it would end this one at its first pump.
    abortRequested_ = false;

    Transfer transfer(static_cast<CURLM*>(multi_));
    Configure(transfer, url);
    if (curl_multi_add_handle(transfer.multi, transfer.easy) != CURLM_OK)
        throw HttpError("the request could not start");
    transfer.added = true;
    Wait(transfer);
    return Finish(transfer);
}

void HttpClient::Configure(Transfer& transfer, const std::string& url) const {
    CURL* easy = transfer.easy;
    // libcurl copies string options, so temporaries may be passed; numbers must arrive as long,
    // since curl_easy_setopt is variadic and converts nothing.
    auto text = [easy](CURLoption option, const std::string& value) {
        curl_easy_setopt(easy, option, value.c_str());
    };
    auto number = [easy](CURLoption option, long value) { curl_easy_setopt(easy, option, value); };

    text(CURLOPT_URL, EscapeUnsafeBytes(url));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    number(CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    text(CURLOPT_USERAGENT, userAgent_);
    transfer.headers = curl_slist_append(nullptr, "Accept: text/html, */*");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    number(CURLOPT_NOSIGNAL, 1);
    // A fresh connection for every request: Disconnect then has nothing left open to close.
    number(CURLOPT_FORBID_REUSE, 1);
    number(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
    number(CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total.count()));
    // Refuses a body whose announced length is too large before it is read; OnBody counts the
    // bytes for answers that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBody));
    transfer.maxBody = limits_.maxBody;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    if (!caFile_.empty()) text(CURLOPT_CAINFO, caFile_);

    if (basicAuthentication_) {
        text(CURLOPT_USERNAME, user_);
        text(CURLOPT_PASSWORD, password_);
        number(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    }

    // An empty proxy also keeps libcurl from taking one from the environment.
    text(CURLOPT_PROXY, proxySet_ ? proxyServer_ : std::string());
    if (proxySet_ && !proxyServer_.empty()) {
        // With no positive port, the one written in the server text holds, or else libcurl's
        // default.
        if (proxyPort_ > 0) number(CURLOPT_PROXYPORT, proxyPort_);
        text(CURLOPT_NOPROXY, ""); // every host goes through it, whatever no_proxy says
        if (!proxyUser_.empty()) {
            text(CURLOPT_PROXYUSERNAME, proxyUser_);
            text(CURLOPT_PROXYPASSWORD, proxyPassword_);
            number(CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
    }
}

// Alternates between moving the transfer on and sleeping until there is traffic or the next pump
// is due. A request that ends within the first interval never pumps.
void HttpClient::Wait(Transfer& transfer) {
    auto nextPump = std::chrono::steady_clock::now() + kPumpInterval;
    for (;;) {
        int running = 0;
        CURLMcode code = curl_multi_perform(transfer.multi, &running);
        if (code != CURLM_OK) throw HttpError(curl_multi_strerror(code));
        if (running == 0) return;

        auto now = std::chrono::steady_clock::now();
        if (now >= nextPump) {
            if (pump_) pump_();
            if (abortRequested_) throw HttpError("request aborted");
            nextPump = std::chrono::steady_clock::now() + kPumpInterval;
            continue;
        }
        // The cast rounds down, so one is added: with 0.4 ms left it waits 1 ms instead of
        // spinning on a zero timeout.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextPump - now).count() + 1;
        code = curl_multi_poll(transfer.multi, nullptr, 0, static_cast<int>(wait), nullptr);
        if (code != CURLM_OK) throw HttpError(curl_multi_strerror(code));
    }
}

// The order of the checks picks the message: proxy refusal, size, status, then libcurl's own
// error. Redirects are not followed, so a 3xx fails like a 404.
HttpResponse HttpClient::Finish(Transfer& transfer) {
    CURLcode result = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(transfer.multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.easy)
            result = message->data.result;

    long status = 0, connectStatus = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // For https through a proxy the refusal answers the CONNECT, and its 407 shows here rather
    // than in the response code.
    curl_easy_getinfo(transfer.easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    if (status == 407 || connectStatus == 407) {
        if (proxyAuthorizationHandler_) proxyAuthorizationHandler_();
        throw HttpError("the proxy asks for authorization");
    }
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw HttpError("the answer is larger than " + std::to_string(limits_.maxBody) + " bytes");
    if (status >= 300) throw HttpError("the server answered with status " + std::to_string(status));
    if (result != CURLE_OK) {
        std::string detail = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
        if (result != CURLE_OPERATION_TIMEDOUT) throw HttpError(detail);
        // The connect time stays 0 until a connection is made, which tells the two timeouts apart.
        curl_off_t connected = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONNECT_TIME_T, &connected);
        throw HttpError((connected == 0 ? "no connection in time: " : "no complete answer in time: ") +
                        detail);
    }

    HttpResponse response;
    response.status = static_cast<int>(status);
    response.body = std::move(transfer.body);
    char* contentType = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    return response;
}

} // namespace zorvel
