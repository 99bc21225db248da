/*
 * Registers three script functions that turn script arguments into floating text widgets and
 * answer whether one was shown. Each checks its argument count first, then reads the arguments by
 * position. Two of them build the widget and pass it to addToTopLayer, while the third leaves the
 * placing to MiniText::show.
 */
#include "game/widgets/ToastScriptFunctions.h"

#include <memory>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/widgets/DamageSplat.h"
#include "game/widgets/GiantTextAnim.h"
#include "game/widgets/MiniText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Answers false when no top layer is set; the widget is then not added anywhere, and the script
// gets that false as its result.
bool addToTopLayer(const std::shared_ptr<DisplayObject>& widget) {
    const auto& layer = GlobalVars::TopPDparticleLayer;
    if (!layer) return false;
    layer->addChild(widget);
    return true;
}

}  // namespace

void ToastScriptFunctions::registerAll() {
    auto& reg = ScriptRegistry::instance();
    reg.addFunction("DamageSplat.show", [](const Args& a) -> Value {
        constexpr const char* fn = "DamageSplat.show";
        ScriptArgs::count(fn, a, 6, 6);
        auto splat = DamageSplat::create(ScriptArgs::int32(fn, a, 0), ScriptArgs::int32(fn, a, 1),
                                         ScriptArgs::string(fn, a, 2), ScriptArgs::int32(fn, a, 3));
        splat->setPosition(ScriptArgs::number(fn, a, 4), ScriptArgs::number(fn, a, 5));
        return Value(addToTopLayer(splat));
    });
    reg.addFunction("MiniText.show", [](const Args& a) -> Value {
        constexpr const char* fn = "MiniText.show";
        ScriptArgs::count(fn, a, 4, 4);
        // The first argument goes on as a raw Value, so that a number and a text both work.
        return Value(MiniText::show(a[0], ScriptArgs::number(fn, a, 1), ScriptArgs::number(fn, a, 2),
                                    ScriptArgs::int32(fn, a, 3)) != nullptr);
    });
    reg.addFunction("GiantTextAnim.show", [](const Args& a) -> Value {
        constexpr const char* fn = "GiantTextAnim.show";
        ScriptArgs::count(fn, a, 2, 3);
        // With two arguments the size test settles it as true, and a[2] is not read.
        const bool fadeOut = a.size() < 3 || ScriptArgs::boolean(fn, a, 2);
        auto caption = GiantTextAnim::create(ScriptArgs::string(fn, a, 0), ScriptArgs::string(fn, a, 1),
                                             "scriptGiantText", fadeOut);
        return Value(addToTopLayer(caption));
    });
}

}  // namespace gld
