/*
 * Fills the version's fields by position from a dotted text; the program's own version takes the
 * same path from a macro.
 */
#include "app/AppVersion.h"

#include "app/Version.h"
#include "config/TextHelpers.h"

#include <sstream>

namespace zorvel {

TVersion ParseVersion(const std::string& text) {
    TVersion version;
    version.Text = text;
    int* parts[] = {&version.Major, &version.Minor, &version.Release, &version.Build};
    std::istringstream stream(text);
    std::string part;
    for (int* field : parts) {
        // With "2.1" the third read fails, so Release and Build keep their 0.
        if (!std::getline(stream, part, '.')) break;
        ParseWholeNumber(part, *field);
    }
    return version;
}

TVersion ReadAppVersion() {
    return ParseVersion(ZORVEL_VERSION_TEXT);
}

} // namespace zorvel
