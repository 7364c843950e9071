/*
 * Splits dotted version text into up to four numbers, beside the text itself.
 */
#include "base/AppVersion.h"

#include "base/TextHelpers.h"
#include "base/Version.h"

#include <string_view>

namespace zorvel {

VersionNumber ParseVersion(const std::string& text) {
    VersionNumber version;
    version.text = text;
    int* parts[] = {&version.major, &version.minor, &version.release, &version.build};
    std::string_view rest = text;
    for (int* field : parts) {
        if (rest.empty()) break;
        const auto dot = rest.find('.');
        ParseWholeNumber(rest.substr(0, dot), *field);
        // After the 5 of "2.5" the rest is empty, so release and build keep their initial values;
        // a fifth part is not read.
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    }
    return version;
}

VersionNumber ReadAppVersion() {
    return ParseVersion(ZORVEL_VERSION_TEXT);
}

} // namespace zorvel
