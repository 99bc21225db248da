#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/values/Value.h"

namespace gld {

// Where the screens and the display root meet the overlay widgets and the particle layers. Each
// maker builds its widget with the widget's own arguments; while one is empty, a plain stand-in
// sprite named after the widget ("DecisionBox", "AchievementBox", ...) is made instead, so the
// screens' life runs the same. `close` is a widget's killMe (stand-ins are removed and disposed).
struct MenuWidgets {
    using Widget = std::shared_ptr<DisplayObject>;

    static inline std::function<Widget(std::string_view layerName)> particleLayer;
    // Removes every particle system of a layer.
    static inline std::function<void(DisplayObject& layer)> killParticles;
    static inline std::function<Widget(const Value& entry, int place)> achievementBox;
    static inline std::function<Widget(int qNum)> dialogueBox;
    static inline std::function<Widget(const std::string& header, const std::string& main)> decisionBox;
    static inline std::function<Widget(const std::string& heading, int minRoll)> testYourLuckPanel;
    static inline std::function<Widget(const std::string& main, int proFrame, int disappearAfter, int x, int y)>
        proTipBox;
    static inline std::function<Widget(const std::string& invType, int itemNum)> gotItemBox;
    static inline std::function<Widget(const std::string& msg, double x, double y, int style)> miniText;
    static inline std::function<Widget(const std::string& section)> foodSleepPanel;
    static inline std::function<Widget(const std::string& section)> sky;
    static inline std::function<void(DisplayObject& widget)> close;

    // The makers' results, with stand-ins for the empty ones.
    static Widget makeParticleLayer(std::string_view layerName);
    static Widget makeAchievementBox(const Value& entry, int place);
    static Widget makeDialogueBox(int qNum);
    static Widget makeDecisionBox(const std::string& header, const std::string& main);
    static Widget makeTestYourLuckPanel(const std::string& heading, int minRoll);
    static Widget makeProTipBox(const std::string& main, int proFrame, int disappearAfter, int x, int y);
    static Widget makeGotItemBox(const std::string& invType, int itemNum);
    static Widget makeMiniText(const std::string& msg, double x, double y, int style);
    static Widget makeFoodSleepPanel(const std::string& section);
    static Widget makeSky(const std::string& section);
    static void clearParticles(DisplayObject& layer);
    // Closes a widget once: a widget already closed (disposed) is left alone.
    static void closeWidget(const Widget& widget);

    // Empties every maker (tests).
    static void reset();
};

}  // namespace gld
