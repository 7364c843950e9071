#pragma once

#include "config/SearchEntry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvel {

// The address requested for a page entry's SEARCHURL.
std::string PageUrl(const std::string& searchUrl);

// The address a link written on a page leads to, read as a browser reads it: tabs and line
// breaks dropped, spaces and control bytes trimmed from its ends, then resolved against the
// page's address, or against the page's <base href> when it names one (itself read against the
// page's address). Empty when the result would not be an http or https address: a link of
// another scheme (javascript:, mailto:, file:...) or one that cannot be read. Character
// references are the caller's: they belong to the page's markup.
std::string ResolveLink(std::string_view pageUrl, std::string_view baseHref, std::string_view link);

} // namespace zorvel
