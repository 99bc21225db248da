/*
 * Declares the adapter through which script code steps, feeds and inspects the game; it keeps only
 * a reference to the application and overrides the ScriptHost interface.
 */
#pragma once
#include "platform/script/ScriptHost.h"

namespace gld {

class GameApplication;

// Scripted play's view of the running game.
class GameScriptHost : public ScriptHost {
public:
    explicit GameScriptHost(GameApplication& app) : app_(app) {}

    void stepFrame() override;
    double nowMs() override;
    void queueInput(InputEvent event) override;
    std::vector<Button> buttons() override;
    Hit hitTest(double x, double y) override;
    std::vector<Screen> screens() override;
    std::string currentMenuName() override;
    std::optional<std::string> saveScreenshot(const std::string& path) override;
    std::vector<Value> eventPayloads(std::string_view eventName) override;
    void watchEvents(const std::vector<std::string>& eventNames) override;
    bool knowsKey(std::string_view name) override;

private:
    // Not owned: the application must outlive this host.
    GameApplication& app_;
};

}  // namespace gld
