/*
 * Keeps one process-wide table of picture functions and runs them by name. A program's exception
 * or wrongly sized result ends as a trace and an empty optional, so callers have a single failure
 * case to handle. The built-in program is in the table from its first use, so its name cannot be
 * registered again.
 */
#include "platform/effects/EffectPrograms.h"

#include <exception>
#include <map>

#include "platform/base/Trace.h"
#include "platform/effects/EffectSampler.h"

namespace gld {
namespace {
// With register 0 at (1, 0.5, 0, 0.5) the factors are alpha 0.5, red 0.5, green 0.25 and blue 0.
// If the register was never set, all are zero and the picture comes out fully transparent.
Bitmap opacityProgram(const Bitmap& source, const EffectConstants& c) {
    const auto& f = c.at(0);
    Bitmap out(source.width, source.height);
    for (std::size_t i = 0; i < source.pixels.size(); ++i) {
        // Premultiplied: the alpha factor reaches every channel.
        out.pixels[i] = EffectSampler::scale(source.pixels[i], f[3], f[0] * f[3], f[1] * f[3], f[2] * f[3]);
    }
    return out;
}

std::map<std::string, EffectPrograms::Program, std::less<>>& table() {
    // Built on the first call, so programs can be registered from other static initialisers in any
    // order.
    static std::map<std::string, EffectPrograms::Program, std::less<>> t{
        {std::string(EffectPrograms::kBaseProgram), opacityProgram}};
    return t;
}
}  // namespace

bool EffectPrograms::registerProgram(const std::string& name, Program program) {
    if (name.empty() || !program) return false;
    return table().emplace(name, std::move(program)).second;
}

bool EffectPrograms::has(std::string_view name) { return table().find(name) != table().end(); }

std::optional<Bitmap> EffectPrograms::run(std::string_view name, const Bitmap& source,
                                          const EffectConstants& constants) {
    const auto it = table().find(name);
    if (it == table().end()) {
        Trace::line("effect programs: no program named \"" + std::string(name) + "\"; the effect shows nothing");
        return std::nullopt;
    }
    try {
        Bitmap out = it->second(source, constants);
        if (out.width != source.width || out.height != source.height) {
            Trace::line("effect programs: \"" + std::string(name) + "\" gave a picture of another size; ignored");
            return std::nullopt;
        }
        return out;
    } catch (const std::exception& e) {
        Trace::line("effect programs: \"" + std::string(name) + "\" failed: " + e.what());
    } catch (...) {
        Trace::line("effect programs: \"" + std::string(name) + "\" failed");
    }
    return std::nullopt;
}

}  // namespace gld
