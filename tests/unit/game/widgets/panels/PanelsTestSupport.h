#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"
#include "game/menu/MenuWidgets.h"
#include "game/root/GamePortal.h"
#include "game/saves/amfPHP.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/BTween.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/FoodSleepPanel.h"
#include "game/widgets/TestYourLuckPanel.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/tween/Tweener.h"

namespace gld::panelstest {

// A plain town screen that notes the luck results it is given.
class LuckScreen : public BaseMenu {
public:
    void drawScreen() override { section = "townMenu"; }
    void showLuckResult(int result, bool success) override {
        results.push_back({result, success, Loop::main().nowMs()});
    }
    std::string className() const override { return "TownMenu"; }

    struct Result {
        int roll;
        bool success;
        double atMs;
    };
    std::vector<Result> results;
};

// A stage with the display root on it and a town screen current, on a fresh loop, registry and
// clock, with a knight and a silent sound manager that knows the panels' sounds. The panels'
// clips come from the fixtures (the rest of the art from the game's own clips).
class PanelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        realRoot_ = assetRoot();
        tempRoot_ = fs::temp_directory_path() / ("gld_panels_assets_" + std::to_string(::getpid()));
        fs::remove_all(tempRoot_);
        fs::create_directories(tempRoot_ / "clips");
        for (const auto& e : fs::directory_iterator(realRoot_)) {
            if (e.path().filename() != "clips") fs::create_directory_symlink(e.path(), tempRoot_ / e.path().filename());
        }
        const fs::path fixtures = fs::path(GLD_PANELS_FIXTURES) / "clips";
        for (const auto& e : fs::directory_iterator(realRoot_ / "clips")) {
            if (!fs::exists(fixtures / e.path().filename())) fs::create_symlink(e.path(), tempRoot_ / "clips" / e.path().filename());
        }
        for (const auto& e : fs::directory_iterator(fixtures)) fs::create_symlink(e.path(), tempRoot_ / "clips" / e.path().filename());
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
        tomeOfKnowledge::setupTome();
        tomeOfTime::reset();
        installCharacterSeams();
        Random::seedAll(11);
        dataDir_ = tempRoot_.parent_path() / ("gld_panels_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        GlobalVars::gameProfile = "web";
        GlobalVars::amf = std::make_shared<amfPHP>(dataDir_);
        // The root registers the game's sounds on the manager it makes, here on a silent device.
        SoundManager::resetInstance();
        SoundManager::useAudioDevice(std::make_shared<SilentAudioDevice>(32));
        TestYourLuckPanel::install();
        FoodSleepPanel::install();
        MenuName::registerScreen("TownMenu", [] { return BaseMenu::make<LuckScreen>(); });

        MenuWidgets::particleLayer = [](std::string_view name) -> MenuWidgets::Widget {
            auto layer = std::make_shared<PDParticleLayer>();
            layer->setName(std::string(name));
            return layer;
        };
        stage = Stage::create();
        Loop::main().setEnterFramePhase([s = stage.get()] { s->advanceFrame(); });
        Loop::main().setAnimationPhase([s = stage.get()](double dt) { s->juggler().advanceTime(dt); });
        Loop::main().setTweenPhase([](double dt) { Tweener::main().advanceTime(dt); });
        portal = GamePortal::create();
        stage->addChildAt(portal, 0);

        // The splash comes up first; the town then stands alone.
        runUntil(200);
        auto splash = newestScreen();
        portal->navMenuTo("TownMenu");
        runFor(20);
        if (splash && splash.get() != newestScreen().get()) splash->killMe();
        runFor(20);
        town = std::dynamic_pointer_cast<LuckScreen>(newestScreen());
        ASSERT_TRUE(town);
        ASSERT_EQ(GlobalVars::currentMenu, town);

        sounds = GlobalVars::gameSounds;
        ASSERT_TRUE(sounds);
        knight = CharacterObject::create(true, "Percival", 1, false);
        GlobalVars::myCharacterObject = knight;
    }

    void TearDown() override {
        BTween::killCue();
        Tweener::main().removeAll();
        town.reset();
        knight.reset();
        portal.reset();
        if (stage) stage->dispose();
        stage.reset();
        GlobalVars::reset();
        MenuWidgets::reset();
        Loop::main().reset();
        MenuName::unregisterScreen("TownMenu");
        TexturePack::deleteAllTexturePacks();
        sounds.reset();
        SoundManager::resetInstance();
        std::filesystem::remove_all(dataDir_);
        Trace::setQuiet(false);
    }

    static double now() { return Loop::main().nowMs(); }
    static void step(int n = 1) { Loop::main().run(n); }
    static void runUntil(double ms) {
        while (now() < ms) step();
    }
    static void runFor(double ms) { runUntil(now() + ms); }

    std::shared_ptr<BaseMenu> newestScreen() const {
        return portal->menusOnScreen.empty() ? nullptr : portal->menusOnScreen.back();
    }
    bool played(const std::string& id) const { return sounds->currPlayingSounds().count(id) > 0; }
    bool earned(int achievementId) const {
        const Value& list = knight->achievementsEarnt;
        for (std::size_t i = 0; i < list.length(); ++i) {
            if (list.at(i).toInt() == achievementId) return true;
        }
        return false;
    }

    void touch(InputEvent::Kind kind, double x, double y) {
        InputEvent e;
        e.kind = kind;
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(y);
        stage->handleInput(e);
    }
    // A tap at the centre of an object: began, a frame, ended, a frame.
    void tap(const DisplayObject& object) {
        const Rectangle r = object.getBounds(nullptr);
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        touch(InputEvent::Kind::TouchBegan, x, y);
        step();
        touch(InputEvent::Kind::TouchEnded, x, y);
        step();
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<GamePortal> portal;
    std::shared_ptr<LuckScreen> town;
    std::shared_ptr<CharacterObject> knight;
    std::shared_ptr<SoundManager> sounds;

private:
    static inline std::filesystem::path realRoot_;
    static inline std::filesystem::path tempRoot_;
    std::filesystem::path dataDir_;
};

}  // namespace gld::panelstest
