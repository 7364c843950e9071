#include "http/BodyDecoder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <zlib.h>

namespace zorvel {
namespace {

// The encoding named by a Content-Encoding value; "identity" names none, and anything this
// client does not read is kept as written so that the failure can name it.
std::string EncodingOf(std::string_view header) {
    std::string found;
    std::size_t named = 0;
    while (!header.empty()) {
        const auto comma = header.find(',');
        auto token = header.substr(0, comma);
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        while (!token.empty() && std::isspace(static_cast<unsigned char>(token.front())))
            token.remove_prefix(1);
        while (!token.empty() && std::isspace(static_cast<unsigned char>(token.back())))
            token.remove_suffix(1);
        std::string name(token);
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.empty() || name == "identity") continue;
        if (name == "x-gzip") name = "gzip";
        found = ++named == 1 ? name : found + ", " + name;
    }
    return found;
}

// A deflate body should start with a zlib header; some servers send the bare stream.
bool ZlibHeader(unsigned char first, unsigned char second) {
    return (first & 0x0F) == Z_DEFLATED && (first >> 4) <= 7 && ((first << 8) | second) % 31 == 0;
}

} // namespace

struct BodyDecoder::Inflater {
    z_stream stream{};
    bool ready = false;

    explicit Inflater(int windowBits) { ready = inflateInit2(&stream, windowBits) == Z_OK; }
    ~Inflater() {
        if (ready) inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

BodyDecoder::BodyDecoder(std::string_view contentEncoding, std::size_t limit)
    : encoding_(EncodingOf(contentEncoding)), limit_(limit) {
    if (!encoding_.empty() && encoding_ != "gzip" && encoding_ != "deflate") fault_ = Fault::Unsupported;
}

BodyDecoder::~BodyDecoder() = default;

bool BodyDecoder::Stop(Fault fault) {
    fault_ = fault;
    inflater_.reset();
    return false;
}

bool BodyDecoder::Add(std::string_view bytes, std::string& body) {
    if (fault_ != Fault::None) return false;
    if (encoding_.empty()) {
        if (bytes.size() > limit_ - body.size()) return Stop(Fault::TooLarge);
        body.append(bytes);
        return true;
    }
    if (bytes.empty()) return true;
    if (ended_) return Stop(Fault::Damaged);
    if (!inflater_) {
        int windowBits = 15 + 16; // a gzip header and trailer around the stream
        if (encoding_ == "deflate") {
            firstBytes_.append(bytes);
            if (firstBytes_.size() < 2) return true;
            windowBits = ZlibHeader(static_cast<unsigned char>(firstBytes_[0]),
                                    static_cast<unsigned char>(firstBytes_[1]))
                             ? 15
                             : -15;
            bytes = firstBytes_;
        }
        inflater_ = std::make_unique<Inflater>(windowBits);
        if (!inflater_->ready) return Stop(Fault::Damaged);
    }
    const bool going = Inflate(bytes, body);
    firstBytes_.clear();
    return going;
}

bool BodyDecoder::Inflate(std::string_view bytes, std::string& body) {
    auto& stream = inflater_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    // Decoded a block at a time, so that a small body that inflates without end stops at the
    // limit, not when it has all been inflated.
    std::array<char, 16 * 1024> block;
    while (stream.avail_in > 0) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        const auto produced = block.size() - stream.avail_out;
        if (produced > limit_ - body.size()) return Stop(Fault::TooLarge);
        body.append(block.data(), produced);
        if (result == Z_STREAM_END) {
            ended_ = true;
            // Only the end may follow the stream: more bytes are no part of this page.
            if (stream.avail_in > 0) return Stop(Fault::Damaged);
            inflater_.reset();
            return true;
        }
        if (result != Z_OK && !(result == Z_BUF_ERROR && produced == 0)) return Stop(Fault::Damaged);
    }
    return true;
}

bool BodyDecoder::Whole() const {
    return fault_ == Fault::None && (encoding_.empty() || ended_ || (!inflater_ && firstBytes_.empty()));
}

} // namespace zorvel
