/*
 * Checks which URLs the host allow-list lets through, from enciphered records on disk to the
 * comparison of host parts. The file tests write records to a temporary file and load them with
 * the same key. IsUrlAllowedByHostList gets its list through a callback, so the table test can
 * supply one from memory and count how often it is asked for. The scheme check at the end works
 * without a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/host_allow_list.h"
#include "controls/navigation_scheme.h"
#include "controls/host_list_file.h"
#include "support/temp_dir.h"

namespace {

using testing_support::HostListBytes;
using testing_support::HostRecord;
using testing_support::kFipsKey;

class HostListFileTest : public testing::Test {
protected:
    std::string Write(const std::string& bytes) {
        testing_support::WriteFile(path_, bytes);
        return path_;
    }
    // The callback reads the file anew on each call, so a Write between two checks changes the
    // next answer.
    bool Allowed(const std::string& url) {
        return IsUrlAllowedByHostList(url, [&](HostList& list) { return LoadHostList(path_, kFipsKey, list); });
    }

    testing_support::TempDir dir_;
    // Must stay below dir_: members are initialised in the order of their declaration, and the
    // path is made from the directory.
    const std::string path_ = dir_.File("hosts.dat");
};

TEST_F(HostListFileTest, RecordsDecipherToLowerCaseHostsAndATrailingPieceIsIgnored) {
    const std::string sixtyFour(64, 'q');  // fills its record: no NUL
    Write(HostListBytes({"Site.TEST", sixtyFour}) + std::string(2, 'x'));  // 130 bytes
    HostList list{"kept.test"};
    // New hosts are added behind those already in the list, and the result counts them all: 1 kept
    // and 2 read make 3. The 2 bytes after the 128 are too few for a record.
    EXPECT_EQ(LoadHostList(path_, kFipsKey, list), 3);
    EXPECT_EQ(list, (HostList{"kept.test", "site.test", sixtyFour}));
}

TEST_F(HostListFileTest, NoFileOrNoWholeRecordMeansNoList) {
    HostList list{"kept.test"};
    // The result is 0 even though the list still holds an entry, so 0 means that nothing was
    // loaded, not that the list is empty.
    EXPECT_EQ(LoadHostList(dir_.File("missing.dat"), kFipsKey, list), 0);
    EXPECT_EQ(list, HostList{"kept.test"});

    // One byte short of a record, so the file exists but yields no host.
    Write(HostRecord("site.test").substr(0, 63));
    HostList empty;
    EXPECT_EQ(LoadHostList(path_, kFipsKey, empty), 0);
    EXPECT_FALSE(Allowed("site.test"));
    EXPECT_TRUE(Allowed("javascript:void(0)"));
}

TEST_F(HostListFileTest, TheFileIsReadForEveryCheck) {
    EXPECT_FALSE(Allowed("http://site.test/"));
    Write(HostListBytes({"site.test"}));
    EXPECT_TRUE(Allowed("http://site.test/"));
    Write(HostListBytes({"other.test"}));
    EXPECT_FALSE(Allowed("http://site.test/"));
    EXPECT_TRUE(Allowed("http://www.other.test/"));
}

TEST(HostAllowListTest, HostPartWithoutItsLabelsOrLastTwoLabelsMustBeListed) {
    // "x.ads.other.test" passes because dropping its first label leaves a listed name.
    // "y.x.ads.other.test" fails, since neither "x.ads.other.test" nor the last two labels
    // "other.test" are listed. A port is part of the comparison, so "site.test:8080" does not
    // match "site.test".
    const HostList listed{"site.test", "ads.other.test", "port.test:8080"};
    struct Case {
        const char* url;
        bool allowed;
        bool readsList = true;  // a script URL needs no list, an empty host part is refused first
    };
    const Case cases[] = {
        {"Mail.Site.test/a/b", true},
        {"site.test", true},
        {"a.b.site.test/", true},
        {"x.ads.other.test/", true},
        {"y.x.ads.other.test/", false},
        {"site.test:8080/", false},
        {"port.test:8080/", true},
        {"www.port.test:8080/x", true},
        {"evil.test", false},
        {"othersite.test", false},
        {"site.test.evil.test/", false},
        {"test", false},
        {"", false, false},
        {"/site.test", false, false},
        // The query, the fragment and a backslash end the host part too.
        {"evil.test?x=.site.test", false},
        {"evil.test#.site.test", false},
        {"evil.test\\.site.test", false},
        {"www.site.test?x=1", true},
        // A user name stays in the host part, so it can only refuse.
        {"site.test@evil.test/", false},
        // Any scheme but "http://" stays in the host part.
        {"https://site.test/", false},
        {"ftp://site.test/", false},
        {"about:blank", false},
        {"javascript:void(0)", true, false},
        {"JavaScript:go('http://evil.test/')", true, false},
    };
    for (const Case& c : cases) {
        for (const std::string prefix : {"", "http://", "HTTP://", "hTtP://"}) {
            const std::string url = prefix + c.url;
            SCOPED_TRACE(url);
            int loads = 0;
            const bool allowed = IsUrlAllowedByHostList(url, [&](HostList& list) {
                ++loads;
                list = listed;
                return static_cast<int>(list.size());
            });
            EXPECT_EQ(allowed, c.allowed);
            // At most one load per check, and none where the answer does not depend on the list.
            EXPECT_EQ(loads, c.readsList ? 1 : 0);
        }
    }
}

TEST(HostAllowListTest, OnlyWebAboutAndScriptSchemesAreNavigable) {
    // Schemes are compared without regard to letter case, as "HTTPS" shows.
    for (const char* url : {"http://a.test/", "HTTPS://a.test/", "about:blank", "javascript:void(0)"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(IsNavigableScheme(url));
    }
    // The whole scheme has to match: "https-evil" only begins like an accepted one, and
    // "view-source:" only contains one later on. A bare host has no scheme and is refused here,
    // although the host list check accepts it.
    for (const char* url : {"file:///etc/passwd", "mailto:a@a.test", "wydtest://x", "data:text/html,x", "a.test",
                            "", "ftp://a.test/", "https-evil://a.test", "view-source:http://a.test/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(IsNavigableScheme(url));
    }
}

}  // namespace
