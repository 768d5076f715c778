/*
 * Checks which parts of a text are recognised as web addresses, by comparing the pieces found with
 * a table of expected strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/url_runs.h"

namespace {

// Cuts the pieces out by their offset and length, so an error in either gives a wrong string.
std::vector<std::string> Runs(std::string_view text) {
    std::vector<std::string> out;
    for (const TextRun& run : FindUrlRuns(text)) out.emplace_back(text.substr(run.offset, run.length));
    return out;
}

TEST(UrlRunsTest, WebAddressesEndAtBlanksQuotesAndNonAsciiWithoutTrailingPunctuation) {
    struct Case {
        std::string text;
        std::vector<std::string> runs;
    };
    // Prefixes match in either case, and the text found keeps its own. A closing slash stays,
    // while a comma, full stop or bracket after the address is left out.
    const Case cases[] = {
        {"see http://a.test/x?y=1 now", {"http://a.test/x?y=1"}},
        {"HTTPS://A.test/, www.b.test.", {"HTTPS://A.test/", "www.b.test"}},
        {"去www.site.test看看", {"www.site.test"}},
        {"(http://a.test/p)", {"http://a.test/p"}},
        {"\"http://a.test/\"x", {"http://a.test/"}},
        {"a http://x.test\r\nb www.y.test", {"http://x.test", "www.y.test"}},
        {"awww.b.test xhttp://c.test", {}},  // inside a word
        {"http:// www. https://", {}},       // a prefix alone
        {"ftp://a.test mailto:a@b.test", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Runs(c.text), c.runs);
    }
}

}  // namespace
