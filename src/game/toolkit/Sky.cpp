/*
 * Draws the sky for one moment of the game from the clip SkyMC and shows it as a single image.
 * Being added to the stage runs updateSky, which gets the frames from chooseFrames, sets them on
 * the clip and its children, makes the image under the key (section, "sky") and has fitTo scale it
 * to the screen. The clock tomeOfTime and GlobalVars are shared with the rest of the game:
 * chooseFrames reads both and may change the weather, so it runs before the weather is restarted.
 */
#include "game/toolkit/Sky.h"

#include "game/core/GlobalVars.h"
#include "game/core/ScreenNames.h"
#include "game/core/snippets.h"
#include "game/tomes/Arenas.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {
constexpr int kRainbow = 16;
constexpr int kClear = 1;
constexpr int kSnow = 15;
constexpr double kLogicalStageWidth = 800;
}  // namespace

Sky::Sky(std::string section, bool animateThis, PlayerSource player)
    : section_(std::move(section)), animateThis_(animateThis), player_(std::move(player)) {}

std::shared_ptr<Sky> Sky::create(std::string section, bool animateThis, PlayerSource player) {
    auto sky = std::shared_ptr<Sky>(new Sky(std::move(section), animateThis, std::move(player)));
    // The listener holds only a weak pointer, so the sky does not keep itself alive through its
    // own listener list.
    std::weak_ptr<Sky> weak = sky;
    sky->addEventListener(
        Event::ADDED_TO_STAGE,
        [weak](Event&) {
            if (auto s = weak.lock()) s->updateSky();
        },
        weak);
    sky->setTouchable(false);
    return sky;
}

Sky::Frames Sky::chooseFrames(const std::optional<Player>& player) {
    Frames f;
    // The clip's frames count from 1, so hour 0 is shown as frame 1.
    f.hour = tomeOfTime::currentHour == 0 ? 1 : tomeOfTime::currentHour;
    const std::string& menu = GlobalVars::currentMenuName;
    // The first case that fits wins: a castle piece on the castle menu goes before the gladiator,
    // and the fair maiden counts only when none of the others applies.
    if (player) {
        if (player->castlePieceEarnt && menu == ScreenNames::CASTLE_MENU) {
            f.hour = snippets::randomBetween(20, 22);  // the celebration fireworks' night
        } else if (player->gladiator) {
            f.hour = 24;
        } else if ((menu == ScreenNames::ARENA_MENU || menu == ScreenNames::BATTLE_INTRO_MENU) &&
                   GlobalVars::arenaNumber == Arenas::THE_GRAVEYARD) {
            f.hour = snippets::randomBetween(17, 20);
        } else if (player->fairMaiden && f.hour >= 7 && f.hour <= 16) {
            tomeOfTime::currentWeather = kRainbow;
            tomeOfTime::stopWeather();
        }
    }
    if (menu == ScreenNames::OUTRO_MENU) {
        tomeOfTime::currentWeather = kClear;
        tomeOfTime::stopWeather();
    }
    f.background = f.hour > 19 ? 2 : 1;
    // Read after the weather changes above, so a rainbow or clear sky appears in this same
    // drawing.
    f.clouds = tomeOfTime::currentWeather;
    // Each hour has ten frames. Hour 16 gives 161 to 170, so it may show the sun or, from 167, the
    // moon; from hour 17 it is always the moon.
    f.sunAndMoon = f.hour * 10 + snippets::randomBetween(1, 10);
    if (f.sunAndMoon >= kFirstMoonFrame) {
        // Without a knight (the title screen's settings sheet) the moon shows its first phase.
        const int days = player ? player->totalDays : 0;
        // The second modulo keeps a negative day count in range: -1 gives 22. Day 23 gives 0,
        // which would mean "no moon" in Frames, so it becomes phase 1, as day 24 does.
        const int phase = ((days % 23) + 23) % 23;
        f.moon = phase == 0 ? 1 : phase;
    }
    return f;
}

void Sky::updateSky() {
    lastFrames_ = chooseFrames(player_ ? player_() : std::nullopt);
    const Frames& f = lastFrames_;

    DrawnClip mc = DrawnClip::make("SkyMC");
    mc.gotoAndStop(f.hour);
    mc.child("skyBG").gotoAndStop(f.background);
    mc.child("cloudPattern").gotoAndStop(f.clouds);
    mc.child("sunAndMoon").gotoAndStop(f.sunAndMoon);
    if (f.moon > 0) mc.child("sunAndMoon/moon").gotoAndStop(f.moon);

    std::shared_ptr<Image> image;
    ErrorBoundary::guard("sky", [&] {
        // The old picture's key is deleted before the new one is made under the same key. If
        // drawing fails inside the guard, image stays null and the old image is still taken down
        // below.
        TexturePack::deleteTexturePack(section_, "sky");
        const int frame = std::min(f.hour, mc.totalFrames());
        image = Assets::convertToImage(mc, section_, "sky", frame, frame);
    });
    if (skyImage_) {
        skyImage_->removeFromParent(true);
        skyImage_.reset();
    }
    if (image) {
        const Stage* st = stage();
        // Opaque, and untouchable.
        image->setBlendMode("none");
        image->setTouchable(false);
        // Must be set before fitTo, which does nothing without skyImage_.
        skyImage_ = image;
        fitTo(st && st->visibleWidth() > 0 ? st->visibleArea() : Rectangle{0, 0, kLogicalStageWidth, 0});
        addChild(image);
    } else {
        Trace::line("sky: the sky of section \"" + section_ + "\" could not be drawn; none is shown");
    }
    setTouchable(false);

    if (animateThis_) {
        const std::string& menu = GlobalVars::currentMenuName;
        const bool snowOnly =
            menu == ScreenNames::JOUST_MENU || menu == ScreenNames::ARCHERY_MENU || menu == ScreenNames::ARENA_MENU;
        // On the joust, archery and arena menus the flag is true only in snow; on other screens it
        // is always true.
        tomeOfTime::showWeather(snowOnly ? tomeOfTime::currentWeather == kSnow : true);
    }
}

void Sky::fitTo(const Rectangle& visible) {
    if (!skyImage_) return;
    // The scale goes back to 1 so that width() gives the natural width. For a visible width of 800
    // and a picture 400 wide the scale becomes 2.1: the picture is 840 wide and, starting 2 to the
    // left, reaches 38 past the right edge.
    skyImage_->setScale(1);
    if (skyImage_->width() > 0) skyImage_->setScale(visible.width * 1.05 / skyImage_->width());
    skyImage_->setPosition(visible.left() - 2, 0);
}

void Sky::removeAssets() { TexturePack::deleteTexturePack(section_, "sky"); }

void Sky::teardown() {
    removeAssets();
    removeEventListeners();
    // Drops only this reference; the image is still a child and is disposed by removeChildren.
    skyImage_.reset();
    removeChildren(0, -1, true);
}

}  // namespace gld
