/*
 * Builds overlay widgets and particle layers through replaceable static hooks, and closes them
 * again. Each maker passes its arguments to its hook and falls back to a named empty sprite, so
 * callers get an object they can name, place and remove either way. The hooks are shared by the
 * whole program, so setting or resetting one changes what every later call does.
 */
#include "game/menu/MenuWidgets.h"

#include "platform/display/Sprite.h"

namespace gld {
namespace {

MenuWidgets::Widget standIn(std::string name) {
    auto s = std::make_shared<Sprite>();
    s->setName(std::move(name));
    return s;
}

template <class F, class... A>
MenuWidgets::Widget makeOr(const F& maker, const char* name, A&&... args) {
    if (maker) {
        if (auto w = maker(std::forward<A>(args)...)) return w;
    }
    return standIn(name);
}

}  // namespace

// The layer's name comes from the caller and is also the hook's argument, so this repeats makeOr's
// two-step fallback instead of using its fixed C-string name.
MenuWidgets::Widget MenuWidgets::makeParticleLayer(std::string_view layerName) {
    if (particleLayer) {
        if (auto w = particleLayer(layerName)) return w;
    }
    return standIn(std::string(layerName));
}

MenuWidgets::Widget MenuWidgets::makeAchievementBox(const Value& entry, int place) {
    return makeOr(achievementBox, "AchievementBox", entry, place);
}

MenuWidgets::Widget MenuWidgets::makeDialogueBox(int qNum) { return makeOr(dialogueBox, "DialogueBox", qNum); }

MenuWidgets::Widget MenuWidgets::makeDecisionBox(const std::string& header, const std::string& main) {
    return makeOr(decisionBox, "DecisionBox", header, main);
}

MenuWidgets::Widget MenuWidgets::makeTestYourLuckPanel(const std::string& heading, int minRoll) {
    return makeOr(testYourLuckPanel, "TestYourLuckPanel", heading, minRoll);
}

MenuWidgets::Widget MenuWidgets::makeProTipBox(const std::string& main, int proFrame, int disappearAfter, int x, int y) {
    return makeOr(proTipBox, "ProTipBox", main, proFrame, disappearAfter, x, y);
}

MenuWidgets::Widget MenuWidgets::makeGotItemBox(const std::string& invType, int itemNum) {
    return makeOr(gotItemBox, "GotItemBox", invType, itemNum);
}

MenuWidgets::Widget MenuWidgets::makeMiniText(const std::string& msg, double x, double y, int style) {
    return makeOr(miniText, "MiniText", msg, x, y, style);
}

MenuWidgets::Widget MenuWidgets::makeFoodSleepPanel(const std::string& section) {
    return makeOr(foodSleepPanel, "FoodSleepPanel", section);
}

MenuWidgets::Widget MenuWidgets::makeSky(const std::string& section) { return makeOr(sky, "Sky", section); }

void MenuWidgets::clearParticles(DisplayObject& layer) {
    if (killParticles) killParticles(layer);
}

void MenuWidgets::closeWidget(const Widget& widget) {
    if (!widget || widget->isDisposed()) return;
    // A close hook does the whole job: the widget is not removed here afterwards. A hook that
    // leaves it undisposed would be run again by the next closeWidget call.
    if (close) {
        close(*widget);
        return;
    }
    widget->removeFromParent(true);
}

void MenuWidgets::reset() {
    particleLayer = nullptr;
    killParticles = nullptr;
    achievementBox = nullptr;
    dialogueBox = nullptr;
    decisionBox = nullptr;
    testYourLuckPanel = nullptr;
    proTipBox = nullptr;
    gotItemBox = nullptr;
    miniText = nullptr;
    foodSleepPanel = nullptr;
    sky = nullptr;
    close = nullptr;
}

}  // namespace gld
