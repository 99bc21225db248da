#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GamePortal.h"
#include "game/saves/amfPHP.h"
#include "game/btween/BTween.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/AssetPath.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/loop/InputEvent.h"
#include "platform/loop/Loop.h"
#include "platform/tween/Tweener.h"
#include "support/GameLoopTest.h"

namespace gld::testsupport {

// The display root on a stage, on a fresh game loop (GameLoopTest), with the web profile saving
// into a folder of its own; the clips come from the test's fixtures, the rest of the art from the
// game's assets. A fixture calls useFixtureClips / restoreAssetRoot from its SetUpTestSuite /
// TearDownTestSuite and adds what it needs at the steps below.
class GameStageTest : public GameLoopTest {
protected:
    // How the fixtures' clips stand beside the game's own.
    enum class Clips {
        FixturesOnly,   // the fixtures' clips folder stands in for the game's
        OverGameClips,  // the game's clips, with a fixture's clip in place of the game's of that name
    };

    // Points the asset root at a fresh temp folder "gld_<name>_assets_<pid>" holding the game's
    // assets with the clips of `fixtures`/clips. `name` also names the saves' folder.
    static void useFixtureClips(const std::string& name, const std::filesystem::path& fixtures, Clips clips) {
        namespace fs = std::filesystem;
        name_ = name;
        realRoot_ = assetRoot();
        tempRoot_ = fs::temp_directory_path() / ("gld_" + name + "_assets_" + std::to_string(::getpid()));
        fs::remove_all(tempRoot_);
        fs::create_directories(tempRoot_);
        for (const auto& e : fs::directory_iterator(realRoot_)) {
            if (e.path().filename() == "clips") continue;
            fs::create_directory_symlink(e.path(), tempRoot_ / e.path().filename());
        }
        const fs::path fixtureClips = fixtures / "clips";
        if (clips == Clips::FixturesOnly) {
            fs::create_directory_symlink(fixtureClips, tempRoot_ / "clips");
        } else {
            const fs::path merged = tempRoot_ / "clips";
            fs::create_directories(merged);
            for (const auto& e : fs::directory_iterator(realRoot_ / "clips")) {
                const fs::path file = e.path().filename();
                if (!fs::exists(fixtureClips / file)) fs::create_symlink(e.path(), merged / file);
            }
            for (const auto& e : fs::directory_iterator(fixtureClips)) {
                fs::create_symlink(e.path(), merged / e.path().filename());
            }
        }
        setAssetRoot(tempRoot_);
        ClipLibrary::shared().clear();
    }
    static void restoreAssetRoot() {
        setAssetRoot(realRoot_);
        ClipLibrary::shared().clear();
        std::filesystem::remove_all(tempRoot_);
    }

    void SetUp() override {
        GameLoopTest::SetUp();
        TexturePack::setContextReady(true);
        afterReset();
        dataDir_ = tempRoot_.parent_path() / ("gld_" + name_ + "_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        GlobalVars::gameProfile = "web";
        GlobalVars::amf = std::make_shared<amfPHP>(dataDir_);
        beforeStage();
        stage = Stage::create();
        Loop::main().setEnterFramePhase([s = stage.get()] { s->advanceFrame(); });
        Loop::main().setTweenPhase([](double dt) { Tweener::main().advanceTime(dt); });
        portal = GamePortal::create();
        stage->addChildAt(portal, 0);
        afterStage();
    }

    void TearDown() override {
        BTween::killCue();
        Tweener::main().removeAll();
        beforeStageGoes();
        portal.reset();
        if (stage) stage->dispose();
        stage.reset();
        GameLoopTest::TearDown();
        afterCleared();
        std::filesystem::remove_all(dataDir_);
    }

    // A fixture's own steps. SetUp: once the loop, registries and tweens are fresh (before the
    // saves are made); before the stage is made; once the display root is on it. TearDown: once the
    // tweens are stopped (before the stage goes); once the process is put back (GameLoopTest)
    // (before the saves go).
    virtual void afterReset() {}
    virtual void beforeStage() {}
    virtual void afterStage() {}
    virtual void beforeStageGoes() {}
    virtual void afterCleared() {}

    // The screen on top of the root's list.
    std::shared_ptr<BaseMenu> newest() const {
        return portal->menusOnScreen.empty() ? nullptr : portal->menusOnScreen.back();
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
    static inline std::string name_;
    static inline std::filesystem::path realRoot_;
    static inline std::filesystem::path tempRoot_;
    std::filesystem::path dataDir_;
};

}  // namespace gld::testsupport
