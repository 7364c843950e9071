#pragma once

#include <functional>
#include <string>

namespace zorvel {

// The information window "Information Zorvel": one is made for each message of the service host
// and destroyed when the user closes it.
struct InformationWindow {
    // The message, centred and wrapped at word boundaries.
    std::string text;
    // The link to the service host's site, and what a click on it does.
    std::string siteCaption;
    std::function<void()> goToSiteClick;
};

// Whether a window brings itself in front of the others as it shows.
enum class BringToFront { No, Yes };

} // namespace zorvel
