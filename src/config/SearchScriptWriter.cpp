#include "config/SearchScriptWriter.h"

namespace zorvel {
namespace {

void Line(std::string& text, const char* key, const std::string& value) {
    if (value.empty()) return;
    text += key;
    text += '=';
    text += value;
    text += "\r\n";
}

void Number(std::string& text, const char* key, int value) {
    if (value != 0) Line(text, key, std::to_string(value));
}

void Cookie(std::string& text, const std::string& cookie) {
    if (cookie.empty()) return;
    // The block's lines are taken raw up to ENDCOOKIE, each ended by a line feed when read.
    text += "SENDCOOKIE=\r\n";
    std::size_t begin = 0;
    for (std::size_t end; (end = cookie.find('\n', begin)) != std::string::npos; begin = end + 1)
        text += cookie.substr(begin, end - begin) + "\r\n";
    if (begin < cookie.size()) text += cookie.substr(begin) + "\r\n";
    text += "ENDCOOKIE\r\n";
}

} // namespace

const char* MarkerKey(const SearchMarker& marker) {
    return marker.isEnd ? "SEARCHITEMEND" : marker.isBegin ? "SEARCHITEMBEGIN" : "SEARCHITEM";
}

std::string SearchScriptText(const SearchScript& entries) {
    std::string text;
    for (const SearchEntry& entry : entries) {
        text += "SEARCHTYPE=" + std::to_string(entry.searchType) + "\r\n";
        Line(text, "SEARCHURL", entry.value);
        Line(text, "CAPTION", entry.caption);
        Cookie(text, entry.cookie);
        Line(text, "SETUSER", entry.user);
        Line(text, "SETPASSWORD", entry.password);
        Number(text, "USEPROXY", entry.useProxy);
        Line(text, "PROXYADDRESS", entry.proxyAddress);
        Number(text, "PROXYPORT", entry.proxyPort);
        Line(text, "PROXYUSER", entry.proxyUser);
        Line(text, "PROXYPASSWORD", entry.proxyPassword);
        for (const SearchMarker& marker : entry.searchItems.value_or(std::vector<SearchMarker>{}))
            text += std::string(MarkerKey(marker)) + "=" + marker.text + "\r\n";
    }
    return text;
}

} // namespace zorvel
