#include "platform/storage/Base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gld {
namespace {

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
std::string text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(Base64, EncodesWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Base64::encode(bytes(in)), out) << out;
}

TEST(Base64, DecodesLeniently) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Zm9v", "foo"},
        {"Zm9\nv", "foo"},
        {" Z m 9 v\r\n", "foo"},
        {"Zm-9_v", "foo"},      // URL-safe characters are skipped, not read
        {"\xC3\xA9Zg==", "f"},  // any other byte too
        {"Zm8", "fo"},          // a last group of three without padding
        {"Zg", "f"},            // of two
        {"Zm9vY", "foo"},       // a lone last character gives nothing
        {"Zg==Zm8=", "f"},      // the first padding ends the data
        {"Zm9vZg==Zm8=", "foof"},
        {"=Zg==", "f"},   // "=" in the first place is skipped
        {"Z=g=", "f"},    // and in the second
        {"Zh==", "f"},    // left-over bits are dropped
        {"Zm=9v", "f"},   // "=" in the third place ends it
        {"Zm9=v", "fo"},  // and in the fourth
        {"====", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(text(Base64::decode(in)), out) << in;
}

TEST(Base64, RoundTripsEveryLength) {
    std::mt19937 gen(3);
    for (std::size_t n = 0; n < 300; ++n) {
        std::vector<std::uint8_t> b(n);
        for (auto& x : b) x = static_cast<std::uint8_t>(gen());
        const std::string t = Base64::encode(b);
        EXPECT_EQ(t.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(Base64::decode(t), b) << n;
    }
}

}  // namespace
}  // namespace gld
