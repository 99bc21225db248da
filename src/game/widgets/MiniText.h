#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/widgets/HeldPicture.h"
#include "game/toolkit/OverlayWidget.h"
#include "platform/display/Image.h"
#include "platform/values/Value.h"

namespace gld {

class BTween;

// A small text that rises and fades: gold and stars gained or spent, the screens' quick messages,
// battle messages, archery distances. Its caller adds it to a layer (usually the top particle
// layer); it builds itself when it reaches the stage and closes itself.
//
// The style is the frame of MiniTextMC and decides the rise (tick tweens, 120 a second, ease-out):
//   4, 6, 10 to 13 (and any other): 20 up over 120 ticks at once;
//   7 (battle messages): 10 up over 60 ticks after 240;
//   14 (quick messages): 5 up over 120 ticks after 300; they all stand at one place, so a new one
//   closes any still showing.
// Then every style fades over 120 ticks and closes. The text is "+" and the value for a positive
// number, the value followed by "m" for style 6 (archery distances), otherwise the value as given.
//
// Its picture lives in the pool "OverlayPanel" under "miniText", the value and the style, so two
// texts of the same value in different styles never share a picture; texts with the same value and
// style share one, which leaves the pool when the last of them has closed.
class MiniText : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "OverlayPanel";
    static constexpr int DISTANCE_STYLE = 6;
    static constexpr int BATTLE_MESSAGE_STYLE = 7;
    static constexpr int QUICK_MESSAGE_STYLE = 14;
    static constexpr double kFadeTicks = 120;

    // How a style rises.
    struct Rise {
        double distance = 20;
        double ticks = 120;
        double pause = 0;
    };
    static Rise riseOf(int aFrame);

    static std::shared_ptr<MiniText> create(const Value& amt, double xpos, double ypos, int aFrame);
    // Floats `amt` at (xpos, ypos) on the top particle layer: the knight's gold and stars and the
    // screens' messages. A whole number given as a double shows without a fraction (50.0 reads
    // "50"). Without a top layer it is traced and nothing is shown (null).
    static std::shared_ptr<MiniText> show(const Value& amt, double xpos, double ypos, int aFrame);
    static std::shared_ptr<MiniText> show(double amount, double xpos, double ypos, int aFrame);

    // `amt` is a number or a text; the widget stands at (xpos, ypos).
    MiniText(const Value& amt, double xpos, double ypos, int aFrame);
    ~MiniText() override;

    // The second stage: the fade.
    void fadeMinitextOut();

    const std::string& amt() const { return amt_; }
    std::int64_t amtNum() const { return amtNum_; }
    int aFrame() const { return aFrame_; }
    // What the picture shows.
    const std::string& shownText() const { return shownText_; }
    const std::string& sequence() const { return sequence_; }
    const std::shared_ptr<Image>& picture() const { return picture_.image(); }

    DisplayObject* hitTest(const Point&) override { return nullptr; }
    std::string className() const override { return "MiniText"; }

private:
    // Stops the tween and lets go of the picture (closing calls it once).
    void teardown() override;
    void init();
    // Quick messages all stand at one place: a new one takes the place of any still showing there,
    // which would otherwise peek out between its letters.
    void closeEarlierMessages();
    void addPicture();

    std::string amt_;
    std::int64_t amtNum_ = 0;
    int aFrame_ = 1;
    std::string shownText_;
    std::string sequence_;
    bool built_ = false;
    HeldPicture picture_;
    std::shared_ptr<BTween> tween_;
};

}  // namespace gld
