#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace gld {

// What code has set on one named child of a clip instance. A child that was never touched
// shows its first frame, as drawn.
struct ClipChildState {
    int frame = 1;
    bool visible = true;
    double scaleX = 1;
    std::uint32_t tint = 0xFFFFFF;  // multiplied into the child's colours; white changes nothing
    double alpha = 1;
    std::optional<std::string> text;     // text fields: the text shown instead of the drawn one
    std::optional<std::uint32_t> color;  // text fields: 0xRRGGBB instead of the drawn fill
};

}  // namespace gld
