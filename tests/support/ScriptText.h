#pragma once

#include <string>

namespace zorvel::test {

// The script lines of a title entry and its link entry for section `id` of a page made of
// Story blocks.
inline std::string Section(const std::string& id) {
    return "SEARCHTYPE=0\r\nCAPTION=" + id + "\r\nSEARCHITEM=<h2 class=\"" + id +
           "\">\r\nSEARCHITEMEND=</h2>\r\nSEARCHTYPE=1\r\nSEARCHITEM=<h2 class=\"" + id +
           "\">\r\nSEARCHITEM=href='/\r\nSEARCHITEMEND='\r\n";
}

// One headline of a page, linked to "/<id>/1.html".
inline std::string Story(const std::string& id, const std::string& headline) {
    return "<h2 class=\"" + id + "\">" + headline + "</h2><a href='/" + id + "/1.html'>\r\n";
}

} // namespace zorvel::test
