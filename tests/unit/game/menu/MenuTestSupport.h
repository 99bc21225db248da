#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/menu/MenuWidgets.h"
#include "game/root/GamePortal.h"
#include "game/saves/amfPHP.h"
#include "game/toolkit/BTween.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/tween/Tweener.h"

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
    TestScreen() : kind_(GlobalVars::currentMenuName) { log().push_back("construct:" + kind_); }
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

// A stage with the display root on it, on a fresh loop, registry and clock; the clips come from the
// fixtures, everything else from the game's assets.
class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        realRoot_ = assetRoot();
        namespace fs = std::filesystem;
        tempRoot_ = fs::temp_directory_path() / ("gld_menu_assets_" + std::to_string(::getpid()));
        fs::remove_all(tempRoot_);
        fs::create_directories(tempRoot_);
        for (const auto& e : fs::directory_iterator(realRoot_)) {
            if (e.path().filename() == "clips") continue;
            fs::create_directory_symlink(e.path(), tempRoot_ / e.path().filename());
        }
        fs::create_directory_symlink(fs::path(GLD_MENU_FIXTURES) / "clips", tempRoot_ / "clips");
        setAssetRoot(tempRoot_);
        ClipLibrary::shared().clear();
    }
    static void TearDownTestSuite() {
        setAssetRoot(realRoot_);
        ClipLibrary::shared().clear();
        std::filesystem::remove_all(tempRoot_);
    }

    void SetUp() override {
        Trace::setQuiet(true);
        Loop::main().reset();
        GlobalVars::reset();
        MenuWidgets::reset();
        BTween::killCue();
        Tweener::main().removeAll();
        TexturePack::setContextReady(true);
        log().clear();
        dataDir_ = tempRoot_.parent_path() / ("gld_menu_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        GlobalVars::gameProfile = "web";
        GlobalVars::amf = std::make_shared<amfPHP>(dataDir_);
        // Test screens stand in for the game's own under the same names while a test runs.
        for (const auto& n : testScreenNames()) {
            if (auto real = MenuName::factory(n)) realScreens_.emplace_back(n, std::move(real));
            MenuName::unregisterScreen(n);
            MenuName::registerScreen(n, [] { return BaseMenu::make<TestScreen>(); });
        }
        stage = Stage::create();
        Loop::main().setEnterFramePhase([s = stage.get()] { s->advanceFrame(); });
        Loop::main().setTweenPhase([](double dt) { Tweener::main().advanceTime(dt); });
        portal = GamePortal::create();
        stage->addChildAt(portal, 0);
    }

    void TearDown() override {
        BTween::killCue();
        Tweener::main().removeAll();
        portal.reset();
        if (stage) stage->dispose();
        stage.reset();
        GlobalVars::reset();
        Loop::main().reset();
        for (const auto& n : testScreenNames()) MenuName::unregisterScreen(n);
        for (auto& [n, f] : realScreens_) MenuName::registerScreen(n, std::move(f));
        realScreens_.clear();
        TexturePack::deleteAllTexturePacks();
        std::filesystem::remove_all(dataDir_);
        Trace::setQuiet(false);
    }

    static void step(int n = 1) { Loop::main().run(n); }
    static void runUntil(double ms) {
        while (now() < ms) step();
    }
    static void runFor(double ms) { runUntil(now() + ms); }
    // Runs the ticks that come before `ms` (the clock stays below it).
    static void runBefore(double ms) {
        while (now() + 1000.0 / 60 < ms - 1e-9) step();
    }

    std::shared_ptr<BaseMenu> newest() const {
        return portal->menusOnScreen.empty() ? nullptr : portal->menusOnScreen.back();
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

    void touch(InputEvent::Kind kind, double x, double y) {
        InputEvent e;
        e.kind = kind;
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(y);
        stage->handleInput(e);
    }
    // A touch at stage coordinates: began, a tick, ended, a tick.
    void tapAt(double x, double y) {
        touch(InputEvent::Kind::TouchBegan, x, y);
        step();
        touch(InputEvent::Kind::TouchEnded, x, y);
        step();
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<GamePortal> portal;

private:
    static inline std::filesystem::path realRoot_;
    static inline std::filesystem::path tempRoot_;
    std::filesystem::path dataDir_;
    std::vector<std::pair<std::string, MenuName::Factory>> realScreens_;
};

}  // namespace gld::menutest
