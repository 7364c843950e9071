#include "http/HttpClient.h"

#include "UrlParts.h"
#include "base/Cp1252.h"
#include "base/FlagGuard.h"
#include "http/BodyDecoder.h"
#include "http/SiteKey.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <utility>

namespace zorvel {
namespace {

// Servers read Basic credentials as Latin-1 mostly, as the program has always sent them; one
// that Windows-1252 cannot write goes in UTF-8.
std::string Credential(const std::string& text) {
    return Utf8ToWindows1252(text).value_or(text);
}

constexpr auto kPumpInterval = std::chrono::milliseconds(50);
// Politeness towards the sites of one cycle's pages; a proxy, which carries them all, gets the
// whole client's connections.
constexpr int kMaxHostConnections = 2;
constexpr int kMaxConnections = 8;

void InitCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done) throw std::runtime_error("the network library did not start");
}

// Addresses come from hand-written scripts; libcurl refuses spaces and would send other bytes
// raw: they go percent-encoded, in UTF-8 as a browser sends them.
std::string EscapeUnsafeBytes(const std::string& url) {
    constexpr const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : url) {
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

// The settings a request goes with: the user and password only to the server they belong to.
RequestSettings SentWith(const std::string& url, RequestSettings settings) {
    if (settings.basicAuthentication && !SameServer(url, EscapeUnsafeBytes(settings.credentialsFor))) {
        settings.basicAuthentication = false;
        settings.user.clear();
        settings.password.clear();
    }
    return settings;
}

bool ProxyAskedForAuthorization(CURL* easy) {
    long status = 0, connectStatus = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    return status == 407 || connectStatus == 407;
}

// A server that sent more than its answer left bytes that the next request on the connection
// would take for the start of its own answer: the connection, just back among the idle ones,
// is shut so that it is not used again. Only while no other request is under way: libcurl may
// already have handed the connection to one of them, whose answer the bytes would then be.
void DropIfUnread(CURL* easy) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(easy, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
        return;
    pollfd unread{socket, POLLIN, 0};
    if (poll(&unread, 1, 0) > 0) shutdown(socket, SHUT_RDWR);
}

// A header of the final answer, stripped of the spaces around it; empty when absent.
std::string FinalHeader(CURL* easy, const char* name) {
    curl_header* header = nullptr;
    if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return {};
    return header->value;
}

// The capacity of a body once `bytes` more are in it, grown by doubling, as a string grows, so
// that the budget of waiting answers can count its spare room too.
std::size_t Grown(const std::string& body, std::size_t bytes) {
    const std::size_t needed = body.size() + bytes;
    return needed > body.capacity() ? std::max(needed, 2 * body.capacity()) : body.capacity();
}

// The failures the user is told apart, each in words of its own. A connection refused through a
// proxy is the proxy's, which the request never got past.
HttpFailure FailureOf(CURLcode result, bool viaProxy) {
    switch (result) {
    case CURLE_COULDNT_CONNECT:
        return viaProxy ? HttpFailure::ProxyUnreachable : HttpFailure::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
        return HttpFailure::UnknownHost;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpFailure::ProxyUnreachable;
    case CURLE_PROXY: // a SOCKS or HTTPS proxy that broke the handshake off
        return HttpFailure::ProxyRefused;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return HttpFailure::Certificate;
    case CURLE_PARTIAL_FILE: // the connection closed before the promised end
        return HttpFailure::Incomplete;
    default:
        return HttpFailure::Other;
    }
}

// Longer than any address a user would type: a server's whim is not offered for the field.
constexpr std::size_t kLongestTarget = 4096;

// Where a redirect answer points, made absolute against the address asked for; empty when it
// names no http or https address. A user name and password come along only when they are the
// asked address's own: a server's are not put in the user's field.
std::string RedirectTarget(CURL* easy) {
    const std::string location = FinalHeader(easy, "Location");
    char* asked = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &asked);
    if (location.empty() || location.size() > kLongestTarget || !asked) return {};
    const UrlHandle base = NewUrl();
    if (!base || curl_url_set(base.get(), CURLUPART_URL, asked, 0) != CURLUE_OK) return {};
    const UrlHandle target(curl_url_dup(base.get()), curl_url_cleanup);
    if (!target || curl_url_set(target.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) return {};
    const auto scheme = UrlPart(target.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return {};
    if (UrlPart(target.get(), CURLUPART_USER) != UrlPart(base.get(), CURLUPART_USER) ||
        UrlPart(target.get(), CURLUPART_PASSWORD) != UrlPart(base.get(), CURLUPART_PASSWORD)) {
        curl_url_set(target.get(), CURLUPART_USER, nullptr, 0);
        curl_url_set(target.get(), CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(target.get(), CURLUPART_OPTIONS, nullptr, 0);
    }
    return UrlPart(target.get(), CURLUPART_URL).value_or("");
}

} // namespace

struct HttpClient::Transfer {
    HttpClient& client;
    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    bool added = false;
    std::size_t maxBody = 0;
    std::optional<BodyDecoder> decoder; // from the body's first byte
    std::string body;
    bool done = false;
    CURLcode result = CURLE_OK;
    bool repeatForProxy = false; // a 407 starts it once more, as the page fetch would
    bool proxyAsked = false;
    bool viaProxy = false;
    bool paused = false;                      // by the budget of answers that wait
    std::size_t pausedFor = 0;                // the bytes it had no room for
    std::string site;                         // SiteKey, for the connections to a site
    AnswerKey key;                            // of its known answer, when revalidating
    bool revalidate = false;                  // remembers its answer, and takes a 304 as it
    std::shared_ptr<const KnownAnswer> known; // what it asks with, when revalidating

    // One with no handle has failed before it started.
    Transfer(HttpClient& owner, CURLM* m) : client(owner), multi(m) {
        if (!easy) {
            done = true;
            result = CURLE_OUT_OF_MEMORY;
        }
    }
    ~Transfer() {
        if (added) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Sets the request going; one that cannot go has failed.
    void Add() {
        added = curl_multi_add_handle(multi, easy) == CURLM_OK;
        if (!added) {
            done = true;
            result = CURLE_FAILED_INIT;
        }
    }

    // Makes the request again, with the same settings.
    void Restart() {
        curl_multi_remove_handle(multi, easy);
        added = false;
        body.clear();
        decoder.reset();
        paused = false;
        Add();
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        long status = 0;
        curl_easy_getinfo(self.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300) return 0; // the answer fails anyway: no need for its body
        // Held back before anything is decoded, so that a paused write is offered again whole.
        if (!self.client.RoomFor(self, bytes)) return CURL_WRITEFUNC_PAUSE;
        if (!self.decoder) self.decoder.emplace(FinalHeader(self.easy, "Content-Encoding"), self.maxBody);
        return self.decoder->Add({data, bytes}, self.body) ? bytes : 0;
    }

    BodyDecoder::Fault Fault() const { return decoder ? decoder->Failure() : BodyDecoder::Fault::None; }
};

HttpClient::HttpClient(std::string userAgent, std::function<void()> pump, HttpLimits limits)
    : HttpClient(std::make_unique<TransferGroup>(std::move(pump)), nullptr, std::move(userAgent), limits) {}

HttpClient::HttpClient(TransferGroup& group, std::string userAgent, HttpLimits limits)
    : HttpClient(nullptr, &group, std::move(userAgent), limits) {}

HttpClient::HttpClient(std::unique_ptr<TransferGroup> ownGroup, TransferGroup* group, std::string userAgent,
                       HttpLimits limits)
    : ownGroup_(std::move(ownGroup)), group_(group ? group : ownGroup_.get()),
      userAgent_(std::move(userAgent)), limits_(limits) {
    InitCurlOnce();
    OpenMulti();
    group_->Join(*this);
}

// The multi handle holds the connections kept between requests: a new one starts with none.
void HttpClient::OpenMulti() {
    CURLM* multi = curl_multi_init();
    if (!multi) throw std::runtime_error("no memory for the network client");
    // StartWhatFits keeps within these itself, so that no request spends its time limits in
    // libcurl's queue; they stay as a second guard. libcurl counts a proxy as the one host of
    // every request through it, which StartWhatFits lets have all the connections.
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kMaxConnections));
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kMaxConnections));
    // No more connections are kept waiting for a next request than may run at once.
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(kMaxConnections));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = multi;
}

HttpClient::~HttpClient() {
    group_->Leave(*this);
    transfers_.clear(); // each leaves the multi handle before it goes
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Disconnect() {
    // A request broken off closes its connection; idle ones stay for the cycle's next requests
    // until EndCycle. A waiting request breaks off every started one on its way out.
    if (busy_)
        abortRequested_ = true;
    else
        transfers_.clear();
}

void HttpClient::EndCycle() {
    knownAnswers_.DropUnasked();
    // A request still under way keeps its connection; the next cycle's requests open new ones.
    if (!busy_ && transfers_.empty()) OpenMulti();
}

HttpResult<HttpResponse> HttpClient::Get(const std::string& url, const RequestSettings& settings) {
    if (busy_) return HttpError("another request of this client is still waiting");
    return Collect(Launch(url, settings, Mode::Alone));
}

std::size_t HttpClient::Start(const std::string& url, const RequestSettings& settings) {
    return Launch(url, settings, Mode::Batched);
}

std::size_t HttpClient::Launch(const std::string& url, const RequestSettings& asked, Mode mode) {
    const std::string address = EscapeUnsafeBytes(url);
    const RequestSettings settings = SentWith(address, asked);
    auto transfer = std::make_unique<Transfer>(*this, static_cast<CURLM*>(multi_));
    transfer->revalidate = settings.revalidate;
    if (settings.revalidate) {
        transfer->key = KnownAnswers::KeyOf(address, settings);
        transfer->known = knownAnswers_.Find(transfer->key);
    }
    if (transfer->easy) Configure(*transfer, address, settings);
    transfer->site = SiteKey(address);
    transfer->repeatForProxy = mode == Mode::Batched;
    if (mode == Mode::Alone && !transfer->done) transfer->Add();
    const auto request = nextRequest_++;
    transfers_.emplace(request, std::move(transfer));
    StartWhatFits();
    return request;
}

// Starts waiting requests in the order they were asked for, while their site and the whole
// client have a connection to spare. Through a proxy too, each site counts on its own: the
// proxy only carries the requests.
void HttpClient::StartWhatFits() {
    std::map<std::string, int> perHost;
    int total = 0;
    for (const auto& [request, transfer] : transfers_)
        if (transfer->added && !transfer->done) {
            ++perHost[transfer->site];
            ++total;
        }
    for (auto& [request, transfer] : transfers_) {
        if (total >= kMaxConnections) return;
        auto& onHost = perHost[transfer->site];
        if (transfer->added || transfer->done || onHost >= kMaxHostConnections) continue;
        transfer->Add();
        ++onHost;
        ++total;
    }
}

int HttpClient::Perform() {
    // A wait never runs inside libcurl's callbacks, but a nested perform would corrupt the multi.
    if (performing_ || transfers_.empty()) return CURLM_OK;
    CURLMcode code = CURLM_OK;
    {
        FlagGuard inside(performing_);
        int running = 0;
        code = curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    }
    if (code == CURLM_OK) TakeFinished();
    return code;
}

std::size_t HttpClient::WaitingBodyBytes() const {
    std::size_t held = 0;
    for (const auto& [request, transfer] : transfers_)
        if (transfer.get() != awaited_) held += transfer->body.capacity();
    return held;
}

bool HttpClient::Fits(const Transfer& transfer, std::size_t bytes) const {
    // An answer collected before those started ahead of it may wait for a connection that a
    // paused one holds: they go on until it has started.
    if (&transfer == awaited_ || (awaited_ && !awaited_->added)) return true;
    return WaitingBodyBytes() - transfer.body.capacity() + Grown(transfer.body, bytes) <=
           limits_.waitingBodies;
}

bool HttpClient::RoomFor(Transfer& transfer, std::size_t bytes) {
    if (!Fits(transfer, bytes)) {
        transfer.paused = true;
        transfer.pausedFor = bytes;
        return false;
    }
    if (&transfer != awaited_) transfer.body.reserve(Grown(transfer.body, bytes));
    return true;
}

// Lets paused transfers go on once collected or failed answers have made room for them, and the
// one now awaited.
void HttpClient::ResumeWithinBudget() {
    for (auto& [request, transfer] : transfers_)
        if (transfer->paused && !transfer->done && Fits(*transfer, transfer->pausedFor)) {
            transfer->paused = false;
            curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
        }
}

HttpResult<HttpResponse> HttpClient::Collect(std::size_t request) {
    if (busy_) return HttpError("another request of this client is still waiting");
    const auto found = transfers_.find(request);
    if (found == transfers_.end()) return HttpError("request aborted", HttpFailure::Aborted);
    std::unique_ptr<Transfer> transfer;
    {
        FlagGuard idle(busy_);
        abortRequested_ = false;
        awaited_ = found->second.get();
        ResumeWithinBudget();
        auto broken = Wait(*found->second);
        awaited_ = nullptr;
        // A wait broken off ends every request of the client.
        if (broken) {
            transfers_.clear();
            return *std::move(broken);
        }
        transfer = std::move(found->second);
        transfers_.erase(found);
    }
    ResumeWithinBudget();
    return Finish(*transfer);
}

void HttpClient::Configure(Transfer& transfer, const std::string& url,
                           const RequestSettings& settings) const {
    CURL* easy = transfer.easy;
    auto text = [easy](CURLoption option, const std::string& value) {
        curl_easy_setopt(easy, option, value.c_str());
    };
    auto number = [easy](CURLoption option, long value) { curl_easy_setopt(easy, option, value); };

    text(CURLOPT_URL, url);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // HTTP/1.1, so that servers compress for it and keep its connections for the next request.
    number(CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    text(CURLOPT_USERAGENT, userAgent_);
    transfer.headers = curl_slist_append(nullptr, "Accept: text/html, */*");
    // Decoded here rather than by libcurl (BodyDecoder), which would take a compressed body
    // cut short for a whole one; the limit on the body counts decoded bytes.
    transfer.headers = curl_slist_append(transfer.headers, "Accept-Encoding: gzip, deflate");
    number(CURLOPT_HTTP_CONTENT_DECODING, 0);
    if (transfer.known)
        for (const auto& line : ConditionalHeaders(*transfer.known))
            transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    number(CURLOPT_NOSIGNAL, 1);
    number(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
    number(CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBody));
    transfer.maxBody = limits_.maxBody;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    if (!caFile_.empty()) text(CURLOPT_CAINFO, caFile_);

    if (settings.basicAuthentication) {
        text(CURLOPT_USERNAME, Credential(settings.user));
        text(CURLOPT_PASSWORD, Credential(settings.password));
        number(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    }

    // An empty proxy also keeps libcurl from taking one from the environment.
    const auto& proxy = settings.proxy;
    text(CURLOPT_PROXY, proxy ? proxy->server : std::string());
    transfer.viaProxy = proxy && !proxy->server.empty();
    if (transfer.viaProxy) {
        if (proxy->port > 0) number(CURLOPT_PROXYPORT, proxy->port);
        text(CURLOPT_NOPROXY, ""); // every host goes through it, whatever no_proxy says
        if (!proxy->user.empty()) {
            text(CURLOPT_PROXYUSERNAME, Credential(proxy->user));
            text(CURLOPT_PROXYPASSWORD, Credential(proxy->password));
            number(CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
    }
}

// Moves every client of the group on, not this one alone: the pump may have started a wait on
// another client inside this one, or this one inside another's.
std::optional<HttpError> HttpClient::Wait(Transfer& transfer) {
    auto nextPump = std::chrono::steady_clock::now() + kPumpInterval;
    for (;;) {
        if (auto broken = group_->Drive(*this)) return broken;
        if (transfer.done) return std::nullopt;

        auto now = std::chrono::steady_clock::now();
        if (now >= nextPump) {
            group_->Pump();
            if (abortRequested_) return HttpError("request aborted", HttpFailure::Aborted);
            nextPump = std::chrono::steady_clock::now() + kPumpInterval;
            continue;
        }
        if (auto broken =
                group_->Poll(*this, std::chrono::duration_cast<std::chrono::milliseconds>(nextPump - now) +
                                        std::chrono::milliseconds(1)))
            return broken;
    }
}

bool HttpClient::OthersUnderWay(const Transfer& transfer) const {
    return std::any_of(transfers_.begin(), transfers_.end(), [&transfer](const auto& entry) {
        return entry.second.get() != &transfer && entry.second->added && !entry.second->done;
    });
}

// Marks the requests that have ended, whichever was waited for, and lets waiting ones take
// their connections.
void HttpClient::TakeFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->result = message->data.result;
        if (!OthersUnderWay(*transfer)) DropIfUnread(transfer->easy);
        if (transfer->repeatForProxy && ProxyAskedForAuthorization(transfer->easy)) {
            transfer->repeatForProxy = false;
            transfer->proxyAsked = true;
            transfer->Restart();
        } else {
            transfer->done = true;
            transfer->paused = false;
            // A failed answer's body is never read: its memory goes back at once.
            if (transfer->result != CURLE_OK) std::string().swap(transfer->body);
        }
    }
    StartWhatFits();
    ResumeWithinBudget();
}

HttpResult<HttpResponse> HttpClient::Finish(Transfer& transfer) {
    if (!transfer.easy) return HttpError("no memory for a request");
    if (!transfer.added && transfer.result == CURLE_FAILED_INIT)
        return HttpError("the request could not start");
    const CURLcode result = transfer.result;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // A proxy's request for authorization is told with the failure, as after a request made alone;
    // the repeat of a started one may have failed otherwise.
    const bool asksNow = ProxyAskedForAuthorization(transfer.easy);
    const bool proxyAsked = transfer.proxyAsked || asksNow;
    auto failed = [proxyAsked](HttpError error) -> HttpResult<HttpResponse> {
        if (proxyAsked) error.ProxyAsked();
        return error;
    };
    if (asksNow) return failed(HttpError("the proxy asks for authorization", HttpFailure::ProxyRefused));
    // The status decides first: an error page is no less an error for being large or cut.
    if (status == 304 && transfer.known && result == CURLE_OK) return transfer.known->response;
    if (status >= 300) {
        HttpError error("the server answered with status " + std::to_string(status), HttpFailure::Status,
                        static_cast<int>(status));
        if (status < 400) error.Moved(RedirectTarget(transfer.easy));
        return failed(std::move(error));
    }
    const auto fault = transfer.Fault();
    if (fault == BodyDecoder::Fault::TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return failed(HttpError("the answer is larger than " + std::to_string(limits_.maxBody) + " bytes",
                                HttpFailure::TooLarge));
    if (fault == BodyDecoder::Fault::Unsupported)
        return failed(HttpError("the answer is encoded as " + transfer.decoder->Encoding() +
                                ", which is not read here"));
    if (fault == BodyDecoder::Fault::Damaged)
        return failed(HttpError("the answer's " + transfer.decoder->Encoding() + " stream is damaged",
                                HttpFailure::Incomplete));
    if (result != CURLE_OK) {
        // libcurl's own words are for no one: nothing keeps a log, and the user reads French.
        const std::string detail = "libcurl code " + std::to_string(result);
        long connectStatus = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
        if (connectStatus >= 300)
            return failed(
                HttpError("the proxy refused the tunnel with status " + std::to_string(connectStatus),
                          HttpFailure::ProxyRefused));
        if (result != CURLE_OPERATION_TIMEDOUT)
            return failed(HttpError("the transfer failed: " + detail, FailureOf(result, transfer.viaProxy)));
        // A connection kept from an earlier request took no time to make: a request sent tells.
        long sent = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_REQUEST_SIZE, &sent);
        return failed(
            HttpError((sent == 0 ? "no connection in time: " : "no complete answer in time: ") + detail,
                      HttpFailure::TimedOut));
    }
    // The transfer ended as the server meant it to, but the page was cut before it was sent.
    if (transfer.decoder && !transfer.decoder->Whole())
        return failed(HttpError("the answer's " + transfer.decoder->Encoding() + " stream is cut short",
                                HttpFailure::Incomplete));

    HttpResponse response;
    response.status = static_cast<int>(status);
    response.body = std::move(transfer.body);
    char* contentType = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    if (transfer.revalidate)
        knownAnswers_.Record(transfer.key, {FinalHeader(transfer.easy, "ETag"),
                                            FinalHeader(transfer.easy, "Last-Modified"), response});
    return response;
}

} // namespace zorvel
