/*
 * Answers a script's questions about the running game and passes its input on, by way of the
 * application, the main loop and the global registry. Buttons, hits and screens are read from the
 * live display tree or the display root at each call, not from a stored list. buttons() and
 * hitTest() share one identity, the object's address, so a hit can be matched with a listed
 * button.
 */
#include "game/root/GameScriptHost.h"

#include <SDL2/SDL.h>

#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
#include "game/core/GlobalVars.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"

namespace gld {
namespace {

// The address serves as the id, so it means something only while the object lives; a later object
// may get the same number.
std::uint64_t idOf(const DisplayObject* o) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o)); }

// Walks depth first, parent before children. Reachability is inherited: a visible, touchable
// button under a hidden parent is still listed, but with reachable false.
void collectButtons(const DisplayObject& o, bool chainReachable, const Stage& stage,
                    std::vector<ScriptHost::Button>& out) {
    const bool reachable = chainReachable && o.visible() && o.touchable();
    const std::string name = o.tapName();
    if (!name.empty()) {
        const Rectangle b = o.getBounds(&stage);
        out.push_back({idOf(&o), name, reachable, {b.x, b.y, b.width, b.height}});
    }
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children()) collectButtons(*child, reachable, stage, out);
    }
}

}  // namespace

void GameScriptHost::stepFrame() { app_.step(); }

double GameScriptHost::nowMs() { return Loop::main().nowMs(); }

void GameScriptHost::queueInput(InputEvent event) { app_.queueInput(std::move(event)); }

std::vector<ScriptHost::Button> GameScriptHost::buttons() {
    std::vector<Button> out;
    Stage& stage = app_.stage();
    const bool stageReachable = stage.visible() && stage.touchable();
    // The overlay layer is never hit, so its objects are not counted as buttons.
    for (const auto& child : stage.children()) collectButtons(*child, stageReachable, stage, out);
    return out;
}

ScriptHost::Hit GameScriptHost::hitTest(double x, double y) {
    Hit hit;
    DisplayObject* o = app_.stage().hitTest(Point{x, y});
    // The object hit may be a part inside a button, so the walk climbs to the nearest ancestor
    // with a tap name; a description is given only when none has one.
    for (DisplayObject* p = o; p; p = p->parent()) {
        if (!p->tapName().empty()) {
            hit.button = idOf(p);
            return hit;
        }
    }
    if (o) hit.description = o->className() + (o->name().empty() ? std::string() : " \"" + o->name() + "\"");
    return hit;
}

std::vector<ScriptHost::Screen> GameScriptHost::screens() {
    std::vector<Screen> out;
    if (!GlobalVars::gamePortal) return out;
    for (const auto& m : GlobalVars::gamePortal->menusOnScreen) {
        if (m) out.push_back({m->className(), m->setUp(), m->leaving()});
    }
    return out;
}

std::string GameScriptHost::currentMenuName() { return GlobalVars::currentMenuName; }

std::optional<std::string> GameScriptHost::saveScreenshot(const std::string& path) { return app_.screenshot(path); }

void GameScriptHost::watchEvents(const std::vector<std::string>& eventNames) { app_.watchEvents(eventNames); }

std::vector<Value> GameScriptHost::eventPayloads(std::string_view eventName) {
    return app_.eventPayloads(std::string(eventName));
}

bool GameScriptHost::knowsKey(std::string_view name) {
    // These three names are accepted before SDL is asked, whether or not SDL knows them.
    if (name == "Back" || name == "Home" || name == "Menu") return true;
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

}  // namespace gld
