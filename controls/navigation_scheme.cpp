/*
 * Tells whether a URL may be navigated to, by looking up its lower-cased scheme in a short fixed
 * list.
 */
#include "controls/navigation_scheme.h"

#include <algorithm>
#include <array>

#include "platform/core/ascii_case.h"

namespace {

constexpr std::array<std::string_view, 4> kNavigableSchemes{"http", "https", "about", "javascript"};

}  // namespace

bool IsNavigableScheme(std::string_view url) {
    const size_t colon = url.find(':');
    // No colon means no scheme, so a relative path is refused.
    if (colon == std::string_view::npos) return false;
    const std::string scheme = AsciiLowered(url.substr(0, colon));
    return std::find(kNavigableSchemes.begin(), kNavigableSchemes.end(), scheme) != kNavigableSchemes.end();
}
