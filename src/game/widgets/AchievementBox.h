#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/values/Value.h"

namespace gld {

class BTween;
class CharacterObject;

// The toast that announces an achievement: a glowing card with the title, the text and
// "(+1 STAR)", near the bottom of the screen. Toasts that arrive while others are up stack upwards:
// the n-th on screen (n from 0) stands 110 units higher per place and stays 150 ticks longer.
//
// Timing, in tween ticks (120 a second), for D = 700 + 150 n: transparent for 0.2 D ticks, then a
// 30-tick fade-in, after which the star is credited; after D ticks a 60-tick slide to y 700 (fully
// opaque) and the close. The first toast of a burst (n = 0) also turns a starburst behind the card
// (1 degree a display frame, fading out over 60 ticks after 0.5 D), plays
// "achievementGlock" and bursts particles on the top layer. A tap on the card closes it; however it
// closes, it tells its maker once (onClosed: the display root counts the toasts on screen).
//
// The star goes to the knight who earned the achievement (the player's record when the toast was
// made, held weakly): it is credited when the fade-in completes, or at once when the toast closes
// earlier or the player's record changes to another knight first. A knight whose record is gone
// gets nothing, and no other knight is ever credited.
//
// The card's picture stays in the pool "AchievementBox" + title for the whole run and serves the
// same achievement's later toasts; the starburst's is shared by the toasts that show it and freed
// when the last of them has closed.
class AchievementBox : public OverlayWidget {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr std::string_view kPoolPrefix = "AchievementBox";
    static constexpr std::string_view kStarburstPool = "AchievementBox";
    static constexpr std::string_view kToastSequence = "screenImage";
    static constexpr std::string_view kStarburstSequence = "starburst";
    static constexpr std::string_view kStarPromise = " (+1 STAR)";
    static constexpr std::string_view kSound = "achievementGlock";
    static constexpr int kToastFrames = 5;
    static constexpr double kRasterScale = 1.1;
    static constexpr double kGlowFps = 2;
    static constexpr int kDisappearTicks = 700;
    static constexpr int kStackDelayTicks = 150;
    static constexpr double kStackStep = 110;
    static constexpr double kFadeInTicks = 30;
    static constexpr double kSlideTicks = 60;
    static constexpr double kStarburstFadeTicks = 60;
    static constexpr double kStarburstX = 30;
    static constexpr double kStarburstTurnDegrees = 1;
    static constexpr int kParticleImage = 23;
    static constexpr double kParticleSeconds = 0.5;

    // Builds and starts the toast for the entry [id, title, text]; n is the number of toasts the
    // display root counts on screen (0 for the first).
    static std::shared_ptr<AchievementBox> create(const Value& achievementArray, int totalAchievementsOnScreen,
                                                  std::function<void()> onClosed = {});
    AchievementBox(Key, Value achievementArray, int totalAchievementsOnScreen, std::function<void()> onClosed);
    ~AchievementBox() override;

    // Credits the star to the knight who earned it, once.
    void addStars();
    // The construction and release steps.
    void addStarburst();
    void addAchievementBox();
    void removeAssets();

    const Value& achArray() const { return achArray_; }
    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }
    std::string pool() const;
    int totalAchievementsOnScreen() const { return totalAchievementsOnScreen_; }
    int disappearAfter() const { return disappearAfter_; }
    bool starCredited() const { return starCredited_; }
    const std::shared_ptr<MovieClip>& achievementBox() const { return achievementBox_; }
    const std::shared_ptr<Image>& starburst() const { return starburst_; }
    // The toast's opacity. The fade runs on a holder of the card and the starburst, so that the
    // toast itself stays at full opacity and can be tapped while it is still transparent.
    double opacity() const { return content_->alpha(); }
    const std::shared_ptr<Sprite>& content() const { return content_; }

    // The card takes touches while it is still transparent: only the card is hit, never the
    // starburst.
    DisplayObject* hitTest(const Point& localPoint) override;
    // Scripts tap the card by this name.
    std::string tapName() const override { return closed() ? std::string() : std::string("AchievementBox"); }
    std::string className() const override { return "AchievementBox"; }

private:
    void start();
    void onEnterFrame();
    void onAddedToStage();
    // Credits the star, tells the maker and lets go of the pictures.
    void teardown() override;

    Value achArray_;
    std::string title_;
    std::string text_;
    int totalAchievementsOnScreen_ = 0;
    int disappearAfter_ = kDisappearTicks;
    bool starCredited_ = false;
    bool holdsStarburst_ = false;
    std::weak_ptr<CharacterObject> knight_;
    std::function<void()> onClosed_;

    std::shared_ptr<Sprite> content_;
    std::shared_ptr<MovieClip> achievementBox_;
    std::shared_ptr<Image> starburst_;
    std::shared_ptr<BTween> fadeIn_, slideOut_, starburstFade_;
};

}  // namespace gld
