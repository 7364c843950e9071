/*
 * Turns the bytes of a binary portable bitmap into a monochrome Picture, one Rgb per pixel, row by
 * row from the top. HeaderReader moves a single position forward through the text header, so the
 * magic, width, height and raster must be read in that order. Malformed or short input ends in a
 * PictureError.
 */
#include "platform/Picture.h"

#include <cctype>

namespace zorvel {
namespace {

class HeaderReader {
public:
    explicit HeaderReader(std::string_view bytes) : bytes_(bytes) {}

    std::string_view Token() {
        SkipSpaceAndComments();
        auto start = position_;
        while (position_ < bytes_.size() && !std::isspace(static_cast<unsigned char>(bytes_[position_])))
            ++position_;
        return bytes_.substr(start, position_ - start);
    }

    int Number() {
        auto token = Token();
        // Six digits at most keeps the value within int: the largest is 999999.
        if (token.empty() || token.size() > 6) throw PictureError("bad bitmap size");
        int number = 0;
        for (char c : token) {
            if (c < '0' || c > '9') throw PictureError("bad bitmap size");
            number = number * 10 + (c - '0');
        }
        return number;
    }

    // The single whitespace byte that ends the header.
    std::string_view Raster() {
        if (position_ >= bytes_.size()) throw PictureError("bitmap without pixels");
        // Exactly one byte is skipped, because the pixel data may itself begin with a byte that
        // looks like a space or '#'.
        return bytes_.substr(position_ + 1);
    }

private:
    void SkipSpaceAndComments() {
        while (position_ < bytes_.size()) {
            char c = bytes_[position_];
            if (c == '#') {
                while (position_ < bytes_.size() && bytes_[position_] != '\n')
                    ++position_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++position_;
            } else {
                return;
            }
        }
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
};

} // namespace

Picture ReadPortableBitmap(std::string_view bytes) {
    HeaderReader header(bytes);
    if (header.Token() != "P4") throw PictureError("not a binary portable bitmap");
    Picture picture;
    picture.width = header.Number();
    picture.height = header.Number();
    picture.monochrome = true;
    const auto raster = header.Raster();
    // Each row is padded to whole bytes: a width of 10 gives (10 + 7) / 8 = 2 bytes.
    const auto rowBytes = static_cast<std::size_t>((picture.width + 7) / 8);
    if (raster.size() < rowBytes * static_cast<std::size_t>(picture.height))
        throw PictureError("bitmap cut short");

    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto row = raster.substr(static_cast<std::size_t>(y) * rowBytes, rowBytes);
        for (int x = 0; x < picture.width; ++x) {
            // The leftmost pixel is the highest bit. For x = 10 this reads byte 1 and shifts by 7
            // - 2 = 5; a set bit is black.
            bool black =
                (static_cast<unsigned char>(row[static_cast<std::size_t>(x / 8)]) >> (7 - x % 8)) & 1;
            picture.pixels.push_back(black ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
        }
    }
    return picture;
}

} // namespace zorvel
