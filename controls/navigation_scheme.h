#pragma once
// Which URL schemes the HTML control lets a page navigate to. The browser hands a URL of a
// scheme it cannot load itself to the desktop's opener, so anything but the web and the
// page's own about: and script URLs stays out.
#include <string_view>

// True for "http:", "https:", "about:" and "javascript:" URLs (the scheme in any case).
bool IsNavigableScheme(std::string_view url);
