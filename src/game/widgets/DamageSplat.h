#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/widgets/HeldPicture.h"
#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Image.h"

namespace gld {

// The number of damage a blow dealt (or a word such as "Miss" when there is none), springing up
// where it landed and growing with the damage, then fading. Its caller adds it to a layer at the
// point of the blow; it builds itself when it reaches the stage and closes itself.
//
// On the stage: it drops 50 units and takes half its final scale (1 + damage × 0.0008; 0.5 without
// damage, when it does not grow), springs back up to full scale over 1 s with an elastic ease-out,
// waits 0.5 s, fades over 0.5 s with a sine ease-out and closes: 2 s in all. It takes no touches.
//
// Its picture is DamageSplatMC at the style's frame, in the pool "OverlayPanel"; the key names the
// damage, the style, the word and the blows in a row, so splats that differ in any of them never
// share a picture, and a picture leaves the pool when the last splat showing it has closed.
class DamageSplat : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "OverlayPanel";
    static constexpr double kDrop = 50;
    static constexpr double kGrowPerDamage = 0.0008;
    static constexpr double kNoDamageScale = 0.5;
    static constexpr double kSpringSeconds = 1;
    static constexpr double kFadeDelaySeconds = 0.5;
    static constexpr double kFadeSeconds = 0.5;

    static std::shared_ptr<DamageSplat> create(int amt, int dFrame, std::string extraString, int stars = 0);

    DamageSplat(int amt, int dFrame, std::string extraString, int stars = 0);
    ~DamageSplat() override;

    // The second stage: the pause and the fade.
    void fadeSplatOut();

    int dmgAmt() const { return dmgAmt_; }
    int dFrame() const { return dFrame_; }
    const std::string& extraString() const { return extraString_; }
    int stars() const { return stars_; }
    double maxScale() const { return maxScale_; }
    // The picture's sequence in the pool.
    const std::string& sequence() const { return sequence_; }
    const std::shared_ptr<Image>& picture() const { return picture_.image(); }

    DisplayObject* hitTest(const Point&) override { return nullptr; }
    std::string className() const override { return "DamageSplat"; }

private:
    // Stops the tweens and lets go of the picture (closing calls it once).
    void teardown() override;
    void init();
    void addPicture();

    int dmgAmt_ = 0;
    int dFrame_ = 1;
    std::string extraString_;
    int stars_ = 0;
    double maxScale_ = kNoDamageScale;
    bool built_ = false;
    std::string sequence_;
    HeldPicture picture_;
};

}  // namespace gld
