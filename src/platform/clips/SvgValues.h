#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

// Reading and writing the few SVG value forms the clip runtime deals with itself.
class SvgValues {
public:
    // The largest coordinate magnitude a clip may use; larger numbers are refused as hostile.
    static constexpr double kMaxCoordinate = 1e6;

    // A plain number, optionally followed by "px"; nullopt for anything else or a non-finite value.
    static std::optional<double> number(std::string_view text);
    // Exactly `count` finite numbers separated by blanks and/or commas.
    static std::optional<std::vector<double>> numbers(std::string_view text, std::size_t count);
    // "#rgb", "#rrggbb", "rgb(r, g, b)" or one of a few colour names, as 0xRRGGBB.
    static std::optional<std::uint32_t> color(std::string_view text);
    // True when the value holds a url(...) that points anywhere but into the same document.
    static bool hasExternalUrl(std::string_view value);
    // True for "#name": a reference into the same document.
    static bool isLocalReference(std::string_view href);

    // The shortest text that reads back as the same number ("0" for non-finite values).
    static std::string format(double v);
    static std::string hexColor(std::uint32_t rgb);
    // Appends text escaped for XML character data, or for a double-quoted attribute value.
    static void appendEscaped(std::string& out, std::string_view text, bool attribute);
};

}  // namespace gld
