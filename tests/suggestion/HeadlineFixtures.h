#pragma once

#include "base/TextFile.h"
#include "pagetext/PageEncoding.h"

#include <string>

namespace zorvel::test {

// A front page of tests/data/headlines, read as the band reads a page.
inline std::string HeadlinePage(const std::string& name) {
    return PageToText(*ReadFileBytes(std::string(ZORVEL_TEST_DATA) + "/headlines/" + name), "");
}

} // namespace zorvel::test
