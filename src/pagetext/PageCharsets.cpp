/*
 * Sorts charset labels into three ways of decoding and does the one that needs iconv. A single
 * table serves both lookups: CharsetOfLabel says whether a label means UTF-8, Windows-1252 or a
 * legacy encoding, and LegacyEncodingName gives the name that DecodeLegacy then hands to iconv. A
 * label that is not in the table and an encoding iconv cannot open both end up as Windows-1252.
 * Each decoding opens its own converter, so nothing is shared between calls but the constant
 * table.
 */
#include "PageCharsets.h"

#include "base/Cp1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

namespace zorvel {
namespace {

// Several labels may share one encoding; a label must be written here in lower case, as it is
// compared byte for byte.
struct Label {
    std::string_view label;
    const char* encoding; // nullptr for UTF-8
};

// HTML's labels for the encodings pages are found in, and iconv's name for each. Windows-1252
// and its Latin-1 and ASCII kin are not listed: a label found nowhere reads as Windows-1252.
constexpr auto kLabels = std::to_array<Label>({
    {"unicode-1-1-utf-8", nullptr},
    {"unicode11utf8", nullptr},
    {"unicode20utf8", nullptr},
    {"utf-8", nullptr},
    {"utf8", nullptr},
    {"x-unicode20utf8", nullptr},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso88592", "ISO-8859-2"},
    {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"},
    {"iso-ir-101", "ISO-8859-2"},
    {"csisolatin2", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    {"l2", "ISO-8859-2"},
    {"iso-8859-3", "ISO-8859-3"},
    {"latin3", "ISO-8859-3"},
    {"iso-8859-4", "ISO-8859-4"},
    {"latin4", "ISO-8859-4"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"},
    {"cyrillic", "ISO-8859-5"},
    {"csisolatincyrillic", "ISO-8859-5"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso8859-6", "ISO-8859-6"},
    {"iso88596", "ISO-8859-6"},
    {"arabic", "ISO-8859-6"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso88597", "ISO-8859-7"},
    {"greek", "ISO-8859-7"},
    {"greek8", "ISO-8859-7"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-i", "ISO-8859-8"},
    {"hebrew", "ISO-8859-8"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"},
    {"iso_8859-15", "ISO-8859-15"},
    {"latin-9", "ISO-8859-15"},
    {"l9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8_r", "KOI8-R"},
    {"cskoi8r", "KOI8-R"},
    {"koi8-u", "KOI8-U"},
    {"koi8-ru", "KOI8-U"},
    {"windows-1250", "WINDOWS-1250"},
    {"cp1250", "WINDOWS-1250"},
    {"x-cp1250", "WINDOWS-1250"},
    {"windows-1251", "WINDOWS-1251"},
    {"cp1251", "WINDOWS-1251"},
    {"x-cp1251", "WINDOWS-1251"},
    {"windows-1253", "WINDOWS-1253"},
    {"cp1253", "WINDOWS-1253"},
    {"windows-1254", "WINDOWS-1254"},
    {"cp1254", "WINDOWS-1254"},
    {"iso-8859-9", "WINDOWS-1254"},
    {"iso8859-9", "WINDOWS-1254"},
    {"iso88599", "WINDOWS-1254"},
    {"latin5", "WINDOWS-1254"},
    {"l5", "WINDOWS-1254"},
    {"windows-1255", "WINDOWS-1255"},
    {"windows-1256", "WINDOWS-1256"},
    {"cp1256", "WINDOWS-1256"},
    {"windows-1257", "WINDOWS-1257"},
    {"windows-1258", "WINDOWS-1258"},
    {"windows-874", "CP874"},
    {"tis-620", "CP874"},
    {"shift_jis", "CP932"},
    {"shift-jis", "CP932"},
    {"sjis", "CP932"},
    {"x-sjis", "CP932"},
    {"ms932", "CP932"},
    {"ms_kanji", "CP932"},
    {"windows-31j", "CP932"},
    {"csshiftjis", "CP932"},
    {"euc-jp", "EUC-JP"},
    {"x-euc-jp", "EUC-JP"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"gb2312", "GB18030"},
    {"gb_2312", "GB18030"},
    {"gb_2312-80", "GB18030"},
    {"gbk", "GB18030"},
    {"x-gbk", "GB18030"},
    {"chinese", "GB18030"},
    {"csgb2312", "GB18030"},
    {"gb18030", "GB18030"},
    {"big5", "BIG5-HKSCS"},
    {"big5-hkscs", "BIG5-HKSCS"},
    {"cn-big5", "BIG5-HKSCS"},
    {"x-x-big5", "BIG5-HKSCS"},
    {"euc-kr", "CP949"},
    {"korean", "CP949"},
    {"ks_c_5601-1987", "CP949"},
    {"windows-949", "CP949"},
    {"macintosh", "MACINTOSH"},
    {"mac", "MACINTOSH"},
});

// "UTF-8" would miss the entry "utf-8", so the caller lowers and trims first. The pointer leads
// into the constant table and stays valid; nullptr means not listed, which is not the same as an
// entry whose encoding is nullptr.
const Label* Find(std::string_view label) {
    const auto* found = std::ranges::find(kLabels, label, &Label::label);
    return found == kLabels.end() ? nullptr : found;
}

// Closes the converter however the decoding ends.
class Converter {
public:
    // iconv_open takes the target first and the source second.
    explicit Converter(const char* encoding) : handle_(::iconv_open("UTF-8", encoding)) {}
    ~Converter() {
        // A failed open left no handle to close.
        if (Opened()) ::iconv_close(handle_);
    }
    // A copy would close the same handle a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as -1 cast to its handle type, not as a null handle.
    bool Opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return handle_; }

private:
    iconv_t handle_;
};

} // namespace

// "latin2" gives Legacy, "utf8" gives Utf8, and "iso-8859-1", which is not listed, gives
// Windows1252.
PageCharset CharsetOfLabel(std::string_view label) {
    const Label* found = Find(label);
    if (!found) return PageCharset::Windows1252;
    return found->encoding ? PageCharset::Legacy : PageCharset::Utf8;
}

const char* LegacyEncodingName(std::string_view label) {
    const Label* found = Find(label);
    // Never null, so the result can go straight to iconv_open; an unknown label and a UTF-8 one
    // both get the fallback name.
    return found && found->encoding ? found->encoding : "WINDOWS-1252";
}

// `encoding` is a name iconv knows, not a page's label. The output is gathered through a fixed
// buffer, so a body of any length will do; an empty one skips the loop.
std::string DecodeLegacy(std::string_view body, const char* encoding) {
    Converter converter(encoding);
    if (!converter.Opened()) return Windows1252ToUtf8(body);
    std::string out;
    char buffer[4096];
    // iconv's signature wants a pointer to non-const char, though it only moves the pointer and
    // leaves the bytes alone.
    auto* in = const_cast<char*>(body.data());
    std::size_t left = body.size();
    while (left > 0) {
        char* next = buffer;
        std::size_t room = sizeof buffer;
        // iconv moves `in` and `left` past what it converted, and `next` and `room` past what it
        // wrote.
        const std::size_t done = ::iconv(converter.Handle(), &in, &left, &next, &room);
        // Appended before the result is looked at: a call that fails may have converted characters
        // first, and they would be lost.
        out.append(buffer, static_cast<std::size_t>(next - buffer));
        // E2BIG only means the buffer is full; the next turn starts it afresh and goes on from
        // `in`. After a full success `left` is 0 and the loop ends.
        if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // A byte the encoding lacks, or a sequence the page cuts short: one replacement, and on.
        AppendUtf8(out, 0xFFFD);
        // iconv stops at the start of the bad sequence, so without this step the loop would meet
        // it again forever. With three bytes of which the second is bad, the first call leaves 2,
        // this step leaves 1, and the third byte is converted on the next turn. The reset that
        // follows puts the converter back in its initial state, so a shift begun before the error
        // does not colour what comes after.
        ++in;
        --left;
        ::iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    }
    // Some converters hold back the last character until they know whether an accent follows. A
    // call without input but with room for output makes them write it; left out, the text could
    // lose its end.
    char* next = buffer;
    std::size_t room = sizeof buffer;
    ::iconv(converter.Handle(), nullptr, nullptr, &next, &room);
    out.append(buffer, static_cast<std::size_t>(next - buffer));
    return out;
}

} // namespace zorvel
