#pragma once

// Which links of a page can be a headline's own; private to the layer.

#include "suggestion/PageMarkup.h"

#include <span>
#include <string_view>

namespace zorvel {

// True when a list of words parted by spaces, as rel holds, holds one of these (lower case) in
// any letter case.
bool HoldsWord(std::string_view words, std::span<const std::string_view> lowerWords);

// True for a link that leads to no story: an author's or a user's page, a section, a category or
// a tag, the site's home page, a style sheet, a script, a picture or a font, a place on the same
// page, or an address of another scheme than the web's (javascript:, mailto:, whatsapp:...).
bool LeadsToNoStory(std::string_view page, const PageMarkup::LinkSpot& spot);

// True for a link of the web's schemes (http:, https:) or relative to the page.
bool OnTheWeb(std::string_view link);

// The same address, whether written with http:// or https://.
bool SameAddress(std::string_view a, std::string_view b);

} // namespace zorvel
