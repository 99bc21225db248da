#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/menu/MenuWidgets.h"
#include "game/root/GamePortal.h"
#include "game/saves/amfPHP.h"
#include "game/toolkit/BTween.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/AchievementBox.h"
#include "game/widgets/DamageSplat.h"
#include "game/widgets/GiantTextAnim.h"
#include "game/widgets/MiniText.h"
#include "game/widgets/ToastPictureHolds.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/tween/Tweener.h"

namespace gld::toasttest {

// A stage with the display root and its real particle layers on a fresh loop and registry; the
// widgets' clips come from the fixtures, everything else from the game's assets. The toast and
// the floating texts are installed as the game installs them.
class ToastTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        realRoot_ = assetRoot();
        namespace fs = std::filesystem;
        tempRoot_ = fs::temp_directory_path() / ("gld_toast_assets_" + std::to_string(::getpid()));
        fs::remove_all(tempRoot_);
        fs::create_directories(tempRoot_);
        for (const auto& e : fs::directory_iterator(realRoot_)) {
            if (e.path().filename() == "clips") continue;
            fs::create_directory_symlink(e.path(), tempRoot_ / e.path().filename());
        }
        fs::create_directory_symlink(fs::path(GLD_TOAST_FIXTURES) / "clips", tempRoot_ / "clips");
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
        ToastPictureHolds::reset();
        dataDir_ = tempRoot_.parent_path() / ("gld_toast_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        GlobalVars::gameProfile = "web";
        GlobalVars::amf = std::make_shared<amfPHP>(dataDir_);
        MenuWidgets::particleLayer = [](std::string_view name) -> MenuWidgets::Widget {
            auto layer = std::make_shared<PDParticleLayer>();
            layer->setName(std::string(name));
            return layer;
        };
        AchievementBox::install();
        MiniText::install();
        stage = Stage::create();
        Loop::main().setEnterFramePhase([s = stage.get()] { s->advanceFrame(); });
        Loop::main().setTweenPhase([](double dt) { Tweener::main().advanceTime(dt); });
        portal = GamePortal::create();
        stage->addChildAt(portal, 0);
        knight = CharacterObject::create(true, "Gawain");
        GlobalVars::myCharacterObject = knight;
    }

    void TearDown() override {
        BTween::killCue();
        Tweener::main().removeAll();
        knight.reset();
        portal.reset();
        if (stage) stage->dispose();
        stage.reset();
        GlobalVars::reset();
        MenuWidgets::reset();
        CharacterObject::floatingTextHook = nullptr;
        Loop::main().reset();
        TexturePack::deleteAllTexturePacks();
        ToastPictureHolds::reset();
        std::filesystem::remove_all(dataDir_);
        Trace::setQuiet(false);
    }

    // Tween ticks alone (the display root gives two a display frame).
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) BTween::processCue();
    }
    static void frames(int n = 1) { Loop::main().run(n); }
    static double now() { return Loop::main().nowMs(); }
    static void runFor(double ms) {
        const double end = now() + ms;
        while (now() < end - 1e-9) frames();
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<GamePortal> portal;
    std::shared_ptr<CharacterObject> knight;

private:
    static inline std::filesystem::path realRoot_;
    static inline std::filesystem::path tempRoot_;
    std::filesystem::path dataDir_;
};

}  // namespace gld::toasttest
