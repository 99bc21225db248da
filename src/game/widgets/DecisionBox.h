#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/toolkit/OverlayWidget.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Touch.h"

namespace gld {

class BTween;
class DuzarButton;

// The yes-or-no question: a card with a heading and a text springs open in the middle of the
// stage, then two round buttons "Yes" and "No" appear under its right half. The answer goes to the
// asker (onAnswer, the asking screen's decisionComplete) while the box is still up; then the box
// closes itself.
//
// Made with create(): "harp" plays, the card (scale 0 at (400, 300)) waits 18 ticks and springs to
// full size over 60 ("easeOutElastic"), and the buttons come on the tick after: 79 ticks from the
// making. Taps before then reach nothing; there is no time-out. Its picture lives in the pool
// "decisionBox", deleted when the box closes, so the next box draws its own texts.
//
// killMe() closes it once, without an answer (its screen tearing down does that); a box closed
// while it springs open never shows its buttons. Disposing it closes it the same way.
class DecisionBox : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "decisionBox";
    static constexpr std::string_view kSequence = "screenImage";
    static constexpr double kCentreX = 400;
    static constexpr double kCentreY = 300;
    static constexpr double kPopTicks = 60;
    static constexpr double kPopPauseTicks = 18;  // 0.3 s of display frames
    static constexpr double kButtonsY = 360;
    static constexpr double kYesFromRight = 180;  // left of the card's right edge
    static constexpr double kNoFromRight = 70;
    // The card's width when its picture could not be drawn, so the buttons still stand in place.
    static constexpr double kFallbackWidth = 520;

    using Answer = std::function<void(bool decidedYes)>;

    // Builds the box and starts its pop-up; the caller adds it to the stage.
    static std::shared_ptr<DecisionBox> create(std::string decisionHeading, std::string decisionMain,
                                               Answer onAnswer = {});
    // Only stores the texts: create() is the way to make a working box.
    DecisionBox(std::string decisionHeading, std::string decisionMain);
    ~DecisionBox() override;

    // Makes the two buttons afresh (the pop-up's end calls it).
    void activateButtons();
    void deactivateButtons();
    // "yes" answers yes, "no" answers no, any other name does nothing; opacity is not looked at.
    void clickHandler(const Touch& touch);
    // Reports to the asker first, then closes.
    void answerSelected(bool yesSelected);
    void removeAssets();

    const std::string& decisionHeading() const { return decisionHeading_; }
    const std::string& decisionMain() const { return decisionMain_; }
    const std::shared_ptr<DisplayObject>& decisionBoxImage() const { return decisionBoxImage_; }
    const std::shared_ptr<DuzarButton>& buttonYes() const { return buttonYes_; }
    const std::shared_ptr<DuzarButton>& buttonNo() const { return buttonNo_; }
    // The card's width at full size, which places the buttons.
    double cardWidth() const { return cardWidth_; }

    void dispose() override;
    std::string className() const override { return "DecisionBox"; }

private:
    void open();
    void drawCard();
    void teardown() override;

    std::string decisionHeading_;
    std::string decisionMain_;
    std::shared_ptr<DisplayObject> decisionBoxImage_;
    std::shared_ptr<DuzarButton> buttonYes_, buttonNo_;
    std::shared_ptr<BTween> popTween_;
    Answer onAnswer_;
    double cardWidth_ = kFallbackWidth;
    bool opened_ = false;
    bool answered_ = false;
};

}  // namespace gld
