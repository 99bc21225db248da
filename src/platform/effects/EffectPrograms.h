#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/effects/EffectConstants.h"
#include "platform/render/Bitmap.h"

namespace gld {

// Effect programs by name. Our renderers have no shaders, so an effect's fragment program is a
// function run on the CPU: it gets the picture drawn into the effect's render texture and the
// constant registers the effect loaded, and gives the picture to show (premultiplied, the size
// of its input). The result is uploaded as a streaming texture and drawn on the effect's quad.
//
// Built in: "renderTextureEffect", which multiplies every texel by constant register 0 read as
// (red, green, blue, alpha) factors; the picture is premultiplied, so the alpha factor scales all
// four channels.
class EffectPrograms {
public:
    using Program = std::function<Bitmap(const Bitmap& source, const EffectConstants& constants)>;
    static constexpr std::string_view kBaseProgram = "renderTextureEffect";

    // Registers a program once per name for the whole run; a second registration of a name, or
    // an empty name or program, is refused (false).
    static bool registerProgram(const std::string& name, Program program);
    static bool has(std::string_view name);
    // Runs the program. An unknown name, or a program that throws or answers with a picture of
    // another size, gives a trace and nothing.
    static std::optional<Bitmap> run(std::string_view name, const Bitmap& source, const EffectConstants& constants);
};

}  // namespace gld
