#pragma once
#include <optional>

#include "platform/render/BlendMode.h"

namespace gld {

// The blend factors of an emitter document are OpenGL constants (GL_ONE = 1, GL_SRC_ALPHA = 770,
// ...) meant for pictures with straight alpha. Our pictures and vertex colours are premultiplied,
// so a source factor of GL_SRC_ALPHA becomes one; the colour factors then pick a built-in mode
// when one matches ("normal" for 770/771, "add" for 770/1) and otherwise a mode registered once
// under the name "pex_<source>_<destination>". Its alpha factors follow the colour factors
// (source colour becomes source alpha, and so on).
class PexBlendMode {
public:
    static constexpr int kGlZero = 0;
    static constexpr int kGlOne = 1;
    static constexpr int kGlSrcColor = 0x0300;
    static constexpr int kGlOneMinusSrcColor = 0x0301;
    static constexpr int kGlSrcAlpha = 0x0302;
    static constexpr int kGlOneMinusSrcAlpha = 0x0303;
    static constexpr int kGlDstAlpha = 0x0304;
    static constexpr int kGlOneMinusDstAlpha = 0x0305;
    static constexpr int kGlDstColor = 0x0306;
    static constexpr int kGlOneMinusDstColor = 0x0307;

    // Nothing for a number that is not one of the ten factors above.
    static std::optional<BlendFactor> factorFromGl(int gl);
    // Both numbers must be factors (see isValid); others give "normal".
    static BlendModes::Id modeFor(int glSource, int glDestination);
    static bool isValid(int gl) { return factorFromGl(gl).has_value(); }
};

}  // namespace gld
