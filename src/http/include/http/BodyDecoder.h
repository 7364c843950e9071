#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zorvel {

// Undoes the gzip or deflate encoding of an answer's body as its bytes come, within a limit on
// the decoded bytes, and tells whether a compressed body ended where its stream does: a body cut
// short still decodes, half a page at a time, and only the stream's end tells it was whole.
class BodyDecoder {
public:
    enum class Fault {
        None,
        TooLarge,    // the decoded bytes would pass the limit
        Damaged,     // the compressed stream is broken, or bytes follow its end
        Unsupported, // an encoding other than gzip or deflate
    };

    // `contentEncoding`: the answer's Content-Encoding header, empty when it has none.
    BodyDecoder(std::string_view contentEncoding, std::size_t limit);
    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // Appends `bytes`, decoded, to `body`. False when the body cannot go on: Failure says why.
    bool Add(std::string_view bytes, std::string& body);
    Fault Failure() const { return fault_; }
    // True when nothing is missing: the body was plain, empty, or its compressed stream ended.
    bool Whole() const;
    const std::string& Encoding() const { return encoding_; }

private:
    struct Inflater;
    bool Inflate(std::string_view bytes, std::string& body);
    bool Stop(Fault fault);

    std::string encoding_; // "gzip", "deflate", or empty for plain bytes
    std::size_t limit_;
    std::unique_ptr<Inflater> inflater_; // from the first compressed byte on
    std::string firstBytes_;             // a deflate body's first byte, until the second tells its kind
    bool ended_ = false;                 // the compressed stream reached its end
    Fault fault_ = Fault::None;
};

} // namespace zorvel
