#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"
#include "game/toolkit/OverlayWidget.h"

namespace gld {

class BTween;

// The advisor's speech bubble. Made with create(), it starts one stage height down, at (0, 600),
// and slides up to (0, 0) over 60 ticks ("easeOut"). A glowing ring stands at (xpos, ypos) in the
// box, drawn additively: every display frame it turns by one degree, and from the 61st frame on
// its opacity rises by 0.05 a frame while below 0.5 (it settles at 0.55). A ring put off the stage
// is never seen.
//
// With frame 3 (a tip that stays until its screen closes it) the box takes no touches and never
// fades. With any other frame the bubble fades out over 30 ticks after a pause of disappearAfter
// ticks and the box then closes; a tap on the bubble closes it at once. Both pictures live in the
// pool "ProTipBox", deleted whole when the box closes; a box closed before its fade ends does
// nothing when the fade would have ended.
class ProTipBox : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "ProTipBox";
    static constexpr std::string_view kBubbleSequence = "screenImage";
    static constexpr std::string_view kRingSequence = "ProTipCircle";
    static constexpr double kStartY = 600;
    static constexpr double kSlideTicks = 60;
    static constexpr double kFadeTicks = 30;
    static constexpr int kStayingFrame = 3;
    static constexpr int kGlowAfterFrames = 60;
    static constexpr double kGlowStep = 0.05;
    static constexpr double kGlowBelow = 0.5;

    // Builds the box and starts it; the caller adds it to the stage (the ring turns and glows on
    // display frames, so only on the stage).
    static std::shared_ptr<ProTipBox> create(std::string main, int proFrame, int disappearAfter, int xpos, int ypos);
    // Only stores the arguments: create() is the way to make a working box.
    ProTipBox(std::string main, int proFrame, int disappearAfter, int xpos, int ypos);
    ~ProTipBox() override;

    // Starts the bubble's fade and makes it take touches (not for frame 3).
    void activateButtons();
    void deactivateButtons();
    void removeAssets();

    const std::string& proTipMain() const { return proTipMain_; }
    int proFrame() const { return proFrame_; }
    int disappearAfter() const { return disappearAfter_; }
    int xpos() const { return xpos_; }
    int ypos() const { return ypos_; }
    int ptcounter() const { return ptcounter_; }
    const std::shared_ptr<DisplayObject>& proTipBoxImage() const { return proTipBoxImage_; }
    const std::shared_ptr<DisplayObject>& proTipCircle() const { return proTipCircle_; }

    void dispose() override;
    std::string className() const override { return "ProTipBox"; }

private:
    void open();
    void drawPictures();
    void onEnterFrame();
    void onTouch(Event& e);
    void teardown() override;

    std::string proTipMain_;
    int proFrame_ = 1;
    int disappearAfter_ = 500;
    int xpos_ = 0, ypos_ = 600;
    int ptcounter_ = 0;
    std::shared_ptr<DisplayObject> proTipBoxImage_, proTipCircle_;
    std::shared_ptr<BTween> slideTween_, fadeTween_;
    ListenerId enterFrameListener_ = 0, touchListener_ = 0;
    bool opened_ = false;
};

}  // namespace gld
