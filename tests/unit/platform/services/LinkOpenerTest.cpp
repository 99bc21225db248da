/*
 * Checks which addresses LinkOpener accepts, what it keeps of each ask while it does not open for
 * real, and how Clipboard cuts a text that is too long. The table calls acceptable() directly; the
 * next test goes through open() and reads the results back from opened(), asks() and the captured
 * trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Clipboard.h"
#include "platform/services/LinkOpener.h"
#include "support/TraceCapture.h"

namespace gld {
namespace {

TEST(LinkOpenerTest, OnlyAbsoluteHttpAddressesWithAHostAreAccepted) {
    struct Case {
        // A std::string and not a C string, because one row holds a NUL byte that would otherwise
        // end the address early. Its length of 21 is the 20 bytes up to the slash plus the NUL.
        std::string address;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"https://example.org", true},
        {"http://example.org/a/b?c=d#e", true},
        {"HTTPS://Example.ORG:8443/path", true},
        {"https://user@example.org/", true},
        {"https://[::1]:8080/", true},
        {"https://example.org/caf\xc3\xa9", true},
        {"https://" + std::string(2048 - 8, 'a'), true},
        {"https://" + std::string(2049 - 8, 'a'), false},  // one byte too long
        {"", false},
        {"example.org", false},
        {"//example.org", false},
        {"-https://example.org", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:80/", false},
        {"https://example.org:/", false},
        {"https://example.org:80x/", false},
        {"https://[::1/", false},
        {"https://exa mple.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\tx", false},
        {"https://example.org/\nx", false},
        {"https://example.org/\x7f", false},
        {std::string("https://example.org/\0x", 21), false},
        {"https://example.org/\xc2\x85", false},  // a C1 control character
        {"https://example.org/\xff", false},      // not UTF-8
    };
    for (const Case& c : cases) {
        // Starts empty for each row, so a refusal has to write its own reason to pass the check
        // below.
        std::string why;
        EXPECT_EQ(LinkOpener::acceptable(c.address, &why), c.ok) << c.address.substr(0, 60) << " " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(LinkOpenerTest, UntilItOpensForRealItOnlyRecordsTheAsksAndTracesRefusals) {
    TraceCapture trace;
    LinkOpener opener;
    EXPECT_FALSE(opener.opensForReal());
    EXPECT_TRUE(opener.open("https://example.org/studio"));
    // Wrong in two ways, by scheme and by line break; the trace names the control character and
    // shows a "?" in its place.
    EXPECT_FALSE(opener.open("javascript:alert(1)\n"));
    EXPECT_TRUE(opener.open("http://example.org/more"));
    // Holds the accepted addresses in the order asked, while asks() keeps the refused one too, at
    // index 1.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/studio", "http://example.org/more"}));
    ASSERT_EQ(opener.asks().size(), 3u);
    EXPECT_FALSE(opener.asks()[1].accepted);
    EXPECT_TRUE(trace.saw("link: refused to open \"javascript:alert(1)?\"", "control character"));
    EXPECT_FALSE(trace.any("\n")) << "a control character is never echoed into the trace";
    // The record stays bounded however many asks come.
    for (int i = 0; i < 1000; ++i) opener.open("https://example.org/" + std::to_string(i));
    // 1003 asks were made by now; the record is full, yet it still ends with the newest.
    EXPECT_EQ(opener.asks().size(), LinkOpener::kMaxAsks);
    EXPECT_EQ(opener.asks().back().address, "https://example.org/999");
}

TEST(ClipboardTest, WithoutVideoTheProcessKeepsItsOwnClipboardCutAtACharacter) {
    Clipboard::setText("Lancelot");
    EXPECT_EQ(Clipboard::text(), "Lancelot");
    // One byte short of the limit, so the two-byte character would end one byte past it. Cutting
    // at kMaxBytes would leave half a character; the whole character goes instead, and kMaxBytes -
    // 1 bytes remain.
    std::string big(Clipboard::kMaxBytes - 1, 'a');
    big += "\xc3\xa9";  // a two-byte character across the limit
    Clipboard::setText(big);
    EXPECT_EQ(Clipboard::text().size(), Clipboard::kMaxBytes - 1);
}

}  // namespace
}  // namespace gld
