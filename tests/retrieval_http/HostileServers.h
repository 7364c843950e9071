#pragma once

#include "retrieval_http/TestServer.h"

#include <memory>
#include <string>
#include <sys/socket.h>

namespace zorvel::test {

// Servers that misbehave in the ways a real site on a bad day might, each at a path:
//   /silent      accepts and never answers
//   /trickle     one byte a second, never done
//   /endless     an endless chunked body, as fast as it goes
//   /huge        a body of 100 MiB with its Content-Length
//   /bad-chunks  a chunked body whose second chunk size is not a number
//   /short-body  promises 1000 bytes, sends 10 and closes
//   /long-body   promises 4 bytes and sends 8
//   /nul         binary garbage with NUL bytes
//   /huge-header a 300 KiB header line
//   /long-title  a page whose headline is 5,000 characters
//   /gzip-bomb   8 KiB of gzip that inflate to 8 MiB, all sent but for one byte promised, so
//                that only a client that stops as soon as the decoded bytes pass its limit
//                sees the answer end
//   /reset       (on `resetting`) promises 1000 bytes, sends 500 and resets the connection
//   /coded/<gzip|deflate|raw-deflate>/<whole|cut|no-trailer|trailing>/<sized|unsized|chunked>
//                CodedPage compressed with a gzip wrapper, a zlib one or none; whole, cut at its
//                half, without the gzip trailer, or followed by more bytes; sent with its
//                Content-Length, without one until the connection closes, or chunked. Every
//                transfer ends as the server means it to: only the stream tells a cut.
// Every stalled handler gives up when its server stops.
class HostileServers {
public:
    HostileServers() {
        resetting->set_socket_options(ResetOnClose);
        resetting->Get("/reset", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(1000, "text/html",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              std::string half(500, 'x');
                                              sink.write(half.data(), half.size());
                                              return false;
                                          });
        });
        resetting.Start();

        server->Get("/silent", [this](const httplib::Request&, httplib::Response&) { server.Hold(); });
        server->Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/html", [this](std::size_t, httplib::DataSink& sink) {
                bool stopping = server.Hold(std::chrono::seconds(1));
                return !stopping && sink.write("x", 1);
            });
        });
        server->Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/html", [this](std::size_t, httplib::DataSink& sink) {
                return !server.Hold(std::chrono::milliseconds(0)) &&
                       sink.write(Block().data(), Block().size());
            });
        });
        server->Get("/huge", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                kHugeSize, "text/html",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    const auto size = std::min(length, Block().size());
                    (void)offset;
                    return !server.Hold(std::chrono::milliseconds(0)) && sink.write(Block().data(), size);
                });
        });
        server->Get("/bad-chunks", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Transfer-Encoding", "chunked");
            response.set_content("5\r\nhello\r\nzz\r\nnot a size\r\n0\r\n\r\n", "text/html");
        });
        server->Get("/short-body", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(1000, "text/html",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write("0123456789", 10);
                                              return false;
                                          });
        });
        server->Get("/long-body", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(4, "text/html",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write("abcdefgh", 8);
                                              return true;
                                          });
        });
        server->Get("/nul", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(NulBody(), "text/html");
        });
        server->Get("/huge-header", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Filler", std::string(300 * 1024, 'h'));
            response.set_content("body", "text/html");
        });
        GzipBomb(); // made now, so that it is not timed with the first request
        server->Get("/gzip-bomb", [this](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_content_provider(
                GzipBomb().size() + 1, "text/html",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    if (offset < GzipBomb().size()) return sink.write(GzipBomb().data() + offset, length - 1);
                    server.Hold();
                    return false;
                });
        });
        server->Get("/coded/([a-z-]+)/([a-z-]+)/([a-z]+)", [](const httplib::Request& request,
                                                              httplib::Response& response) {
            const std::string encoding = request.matches[1], shape = request.matches[2],
                              framing = request.matches[3];
            auto bytes = Deflate(CodedPage(), encoding == "gzip"      ? 15 + 16
                                              : encoding == "deflate" ? 15
                                                                      : -15);
            if (shape == "cut") bytes.resize(bytes.size() / 2);
            if (shape == "no-trailer") bytes.resize(bytes.size() - 8);
            if (shape == "trailing") bytes += "<h1>De trop</h1>";
            response.set_header("Content-Encoding", encoding == "gzip" ? "gzip" : "deflate");
            // Not a text type: the server would compress the chunked one once more.
            const char* type = "application/octet-stream";
            auto shared = std::make_shared<const std::string>(std::move(bytes));
            if (framing == "sized")
                response.set_content_provider(
                    shared->size(), type,
                    [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                        return sink.write(shared->data() + offset, length);
                    });
            else if (framing == "chunked")
                response.set_chunked_content_provider(type, [shared](std::size_t, httplib::DataSink& sink) {
                    sink.write(shared->data(), shared->size());
                    sink.done();
                    return true;
                });
            else // the end of the body is the end of the connection, which stopping closes
                response.set_content_provider(type, [shared](std::size_t, httplib::DataSink& sink) {
                    sink.write(shared->data(), shared->size());
                    return false;
                });
        });
        server->Get("/long-title", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<h1>" + std::string(5000, 'T') + "</h1><a href='/article'>", "text/html");
        });
        server.Start();
    }

    static constexpr std::size_t kHugeSize = std::size_t{100} * 1024 * 1024;
    // The garbage at /nul: control bytes, NULs inside and around a headline, a cut UTF-8 byte.
    static std::string NulBody() { return {"\0\x01<h1>a\0b\x7F\xFF</h1>\0\0\xC3", 19}; }
    static const std::string& GzipBomb() {
        static const std::string bomb = Gzip(std::string(kBombSize, '\0'));
        return bomb;
    }
    static constexpr std::size_t kBombSize = std::size_t{8} * 1024 * 1024;
    // A page whose headline and link come last, so that half of it has neither.
    static const std::string& CodedPage() {
        static const std::string page = [] {
            std::string text;
            for (int line = 0; line < 2000; ++line)
                text += "<p>ligne " + std::to_string(line * 7919 % 10007) + "</p>\n";
            return text + "<h1>Titre entier</h1><a href='/entier'>";
        }();
        return page;
    }

    TestServer<> server;
    TestServer<> resetting;

private:
    // Accepted sockets take this from the listening one: closing them then resets the connection.
    static void ResetOnClose(int socket) {
        httplib::default_socket_options(socket);
        linger reset{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }

    // One block for every write, so that the servers' own memory stays flat.
    static const std::string& Block() {
        static const std::string block(64 * 1024, 'x');
        return block;
    }
};

} // namespace zorvel::test
