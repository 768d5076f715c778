#pragma once
// Tests on a real X screen: the test program starts itself again under xvfb-run (a
// 1024 x 768 virtual screen, no window manager, the xcb platform) for the named tests,
// which see the marker variable set and run their on-screen part.
#include <string>

namespace testing_support {

// Whether xvfb-run is there to give a screen.
bool CanRunUnderXvfb();

// Runs the tests the filter names in a child under xvfb-run and records a failure when
// the child fails, skips or outlives limitMs. Its output comes back as it is.
std::string RunAgainUnderXvfb(const char* marker, const std::string& gtestFilter, int limitMs);

}  // namespace testing_support
