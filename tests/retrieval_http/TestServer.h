#pragma once

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <zlib.h>

namespace zorvel::test {

// An in-process HTTP(S) server on 127.0.0.1 and a free port, stopped and joined when it goes.
// Handlers that must stall call Hold: it returns when the server is being stopped (or after
// `longest`), so that no stalled handler can keep the test from ending.
template <class Server = httplib::Server> class TestServer {
public:
    template <class... Args> explicit TestServer(Args&&... args) : server_(std::forward<Args>(args)...) {}

    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    Server& operator*() { return server_; }
    Server* operator->() { return &server_; }

    // Binds and serves; the socket listens when this returns, so clients may connect at once.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the accept loop runs would be missed, and the join would hang.
        for (int i = 0; i < 10'000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // True when the server is stopping.
    bool Hold(std::chrono::milliseconds longest = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return released_.wait_for(lock, longest, [this] { return stopping_; });
    }

private:
    Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

// `bytes` compressed at the best ratio, as a site that compresses its pages sends them: with
// 15 bits of window, plus 16 for a gzip header and trailer, or negative for a bare stream.
inline std::string Deflate(std::string_view bytes, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib did not start");
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib did not finish");
    return out;
}

inline std::string Gzip(std::string_view bytes) {
    return Deflate(bytes, 15 + 16);
}

// A page as a careful site serves it: with its validators, honoured with a 304, and gzipped
// for a request that accepts gzip when `gzipped` holds its bytes.
struct SitePage {
    std::string body;
    std::string contentType = "text/html";
    std::string etag, lastModified; // not sent when empty
    std::string gzipped;            // the body gzipped; plain bytes only when empty
};

inline void Answer(const httplib::Request& request, httplib::Response& response, const SitePage& page) {
    if (!page.etag.empty()) response.set_header("ETag", page.etag);
    if (!page.lastModified.empty()) response.set_header("Last-Modified", page.lastModified);
    // An If-None-Match decides alone when there is one, as it is the stronger of the two.
    const bool unchanged = request.has_header("If-None-Match")
                               ? !page.etag.empty() && request.get_header_value("If-None-Match") == page.etag
                               : !page.lastModified.empty() &&
                                     request.get_header_value("If-Modified-Since") == page.lastModified;
    if (unchanged) {
        response.status = 304;
        return;
    }
    const bool gzip = !page.gzipped.empty() &&
                      request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    if (gzip) response.set_header("Content-Encoding", "gzip");
    // Given with its length, the content goes out as it is: the server would otherwise gzip
    // any text itself for a client that accepts it.
    auto bytes = std::make_shared<const std::string>(gzip ? page.gzipped : page.body);
    response.set_content_provider(bytes->size(), page.contentType,
                                  [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      return sink.write(bytes->data() + offset, length);
                                  });
}

} // namespace zorvel::test
