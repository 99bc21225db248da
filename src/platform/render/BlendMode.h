#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gld {

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};
enum class BlendOp { Add, Subtract, ReverseSubtract, Min, Max };

// Blend equations over premultiplied colours.
struct BlendFactors {
    BlendFactor srcColor = BlendFactor::One;
    BlendFactor dstColor = BlendFactor::OneMinusSrcAlpha;
    BlendOp colorOp = BlendOp::Add;
    BlendFactor srcAlpha = BlendFactor::One;
    BlendFactor dstAlpha = BlendFactor::OneMinusSrcAlpha;
    BlendOp alphaOp = BlendOp::Add;
    bool operator==(const BlendFactors&) const = default;
};

// Named blend modes. Built in: "normal", "add", "screen", "multiply", "none" (the source replaces
// the destination), "erase", "mask", "maskinverted". More may be registered from factors. A mode
// is referred to by a small integer id so the display tree can carry it cheaply; "auto" means
// "inherit the parent's mode" and is resolved during drawing.
class BlendModes {
public:
    using Id = int;
    static constexpr Id kAuto = -1;
    static constexpr Id kNormal = 0;

    static Id registerMode(const std::string& name, const BlendFactors& factors);
    // Unknown names give kNormal and a trace line.
    static Id byName(const std::string& name);
    static std::optional<Id> find(const std::string& name);
    static const std::string& name(Id id);
    static const BlendFactors& factors(Id id);
    static int count();
};

}  // namespace gld
