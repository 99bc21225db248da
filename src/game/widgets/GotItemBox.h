#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"
#include "game/toolkit/OverlayWidget.h"
#include "platform/loop/Loop.h"

namespace gld {

class BTween;

// The card that shows an item the knight has just received: the follower's or battle item's
// picture, name, flavour text and description, popping up in the middle of the stage with
// "gotItem". It lives on the stage, not in a screen, so it outlives the screen that asked for it;
// it goes when it is tapped (during the pop-up too), after ten seconds, or when the next card is
// made: at most one card is shown at a time.
//
// Made with create(): the card stands at (400, 320) with its pivot in its middle and grows from 0
// to full size over 60 ticks ("easeOut"). Its picture lives in the pool "GotItemBox", deleted when
// it closes.
class GotItemBox : public OverlayWidget {
public:
    static constexpr std::string_view kPool = "GotItemBox";
    static constexpr std::string_view kSequence = "screenImage";
    static constexpr double kCentreX = 400;
    static constexpr double kCentreY = 320;
    static constexpr double kPopTicks = 60;
    static constexpr double kCloseAfterMs = 10000;
    static constexpr int kEntourageFrame = 1;
    static constexpr int kBattleFrame = 2;

    // Closes the card still shown, if any, then builds this one and starts it; the caller adds it
    // to the stage. invType "entourage" or "battle" looks the item up in the catalogue; any other
    // kind shows the card's frame numbered itemNum, without texts.
    static std::shared_ptr<GotItemBox> create(std::string invType, int itemNum);
    // Only stores the item: create() is the way to make a working card.
    GotItemBox(std::string invType, int itemNum);
    ~GotItemBox() override;

    // The card being shown, or null.
    static std::shared_ptr<GotItemBox> shown();

    // Makes the picture take touches: a touch that ends on it closes the card.
    void activateButtons();
    void deactivateButtons();
    void removeAssets();

    const std::string& invType() const { return invType_; }
    int itemNum() const { return itemNum_; }
    // The clip frame the card shows.
    int cardFrame() const { return cardFrame_; }
    const std::string& itemName() const { return itemName_; }
    const std::string& flavourText() const { return flavourText_; }
    const std::string& description() const { return description_; }
    // The frame of the follower's or item's picture (0 for other kinds).
    int pictureFrame() const { return pictureFrame_; }
    const std::shared_ptr<DisplayObject>& gotItemBoxImage() const { return gotItemBoxImage_; }

    void dispose() override;
    std::string className() const override { return "GotItemBox"; }

private:
    void open();
    void lookUpItem();
    void drawCard();
    void onTouch(Event& e);
    void teardown() override;

    static inline std::weak_ptr<GotItemBox> shown_;

    std::string invType_;
    int itemNum_ = 0;
    int cardFrame_ = 1;
    int pictureFrame_ = 0;
    std::string itemName_, flavourText_, description_;
    std::shared_ptr<DisplayObject> gotItemBoxImage_;
    std::shared_ptr<BTween> popTween_;
    ListenerId touchListener_ = 0;
    TimerOwner timers_;
    bool opened_ = false;
};

}  // namespace gld
