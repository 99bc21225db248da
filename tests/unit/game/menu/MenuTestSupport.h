#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/root/GamePortal.h"
#include "game/toolkit/DuzarButton.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"
#include "support/GameStageTest.h"

namespace gld::menutest {

// What the test screens did, in order ("setup:TownMenu", "tap:go", "removeAssets:TownMenu", ...).
inline std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
}

inline double now() { return Loop::main().nowMs(); }

// A screen with one round button named "go"; it takes its kind from the name it is created under.
class TestScreen : public BaseMenu {
public:
    explicit TestScreen(const ScreenContext& context) : BaseMenu(context), kind_(GlobalVars::currentMenuName) {
        log().push_back("construct:" + kind_);
    }
    void drawScreen() override {
        section = "test" + kind_;
        log().push_back("setup:" + kind_);
    }
    void activateButtons() override {
        deactivateButtons();
        go_ = DuzarButton::create("go", "Go", clickHandlerFn());
        go_->setPosition(400, 300);
        addChild(go_);
    }
    void deactivateButtons() override {
        if (!go_) return;
        auto b = std::move(go_);
        go_.reset();
        b->removeFromParent(true);
    }
    void clickHandler(const Touch& touch) override {
        const std::string n = touch.target() ? touch.target()->name() : std::string();
        log().push_back((isDimmed(touch) ? "dimmed:" : "tap:") + n);
    }
    void removeAssets() override {
        auto root = GlobalVars::gamePortal;
        bool listed = false;
        for (auto& m : root->menusOnScreen) listed = listed || m.get() == this;
        log().push_back("removeAssets:" + kind_ + (listed && parent() ? ":attached" : ":detached") +
                        (gldmGreyLogo ? ":logo" : ":nologo") + (go_ ? ":buttons" : ":nobuttons"));
        removedAtMs = now();
    }
    std::string className() const override { return kind_; }

    const std::shared_ptr<DuzarButton>& go() const { return go_; }
    double removedAtMs = -1;

private:
    std::string kind_;
    std::shared_ptr<DuzarButton> go_;
};

inline const std::vector<std::string>& testScreenNames() {
    static const std::vector<std::string> n{"TownMenu", "MainMenu", "CastleMenu", "CharacterSheetMenu"};
    return n;
}

// The display root on a stage (see GameStageTest) with the test screens standing in for the
// game's own; the clips come from the fixtures, everything else from the game's assets.
class MenuTest : public testsupport::GameStageTest {
protected:
    static void SetUpTestSuite() { useFixtureClips("menu", GLD_MENU_FIXTURES, Clips::FixturesOnly); }
    static void TearDownTestSuite() { restoreAssetRoot(); }

    void afterReset() override { log().clear(); }
    // Test screens stand in for the game's own under the same names while a test runs.
    void beforeStage() override {
        for (const auto& n : testScreenNames()) {
            if (auto real = MenuName::factory(n)) realScreens_.emplace_back(n, std::move(real));
            MenuName::unregisterScreen(n);
            MenuName::registerScreen(n, [](const ScreenContext& c) { return BaseMenu::make<TestScreen>(c); });
        }
    }
    void afterCleared() override {
        for (const auto& n : testScreenNames()) MenuName::unregisterScreen(n);
        for (auto& [n, f] : realScreens_) MenuName::registerScreen(n, std::move(f));
        realScreens_.clear();
    }

    // Runs the ticks that come before `ms` (the clock stays below it).
    static void runBefore(double ms) {
        while (now() + 1000.0 / 60 < ms - 1e-9) step();
    }

    std::shared_ptr<TestScreen> newestTest() const { return std::dynamic_pointer_cast<TestScreen>(newest()); }

    // Waits for the splash screen, then leaves `name` as the only screen on the list.
    std::shared_ptr<TestScreen> openOnly(const std::string& name) {
        runUntil(200);
        auto splash = newest();
        portal->navMenuTo(name);
        runFor(20);
        if (splash) splash->killMe();
        runFor(20);
        return newestTest();
    }

    int countOf(std::string_view prefix) const {
        int n = 0;
        for (const auto& l : log()) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    int childIndex(const std::string& name) const {
        auto c = portal->getChildByName(name);
        return c ? portal->getChildIndex(c.get()) : -1;
    }

private:
    std::vector<std::pair<std::string, MenuName::Factory>> realScreens_;
};

}  // namespace gld::menutest
