/*
 * Shows one item card at a time and closes it by tap, timer or replacement. create closes the card
 * remembered in the static shown_, builds the new one and runs open, which looks the item up,
 * draws it, then starts the pop-up, the touch listener and the closing timer. Lookup must precede
 * drawing because it sets the frames and texts drawCard reads. A failed drawing still yields an
 * empty card that runs through the same steps, and teardown undoes them.
 */
#include "game/widgets/GotItemBox.h"

#include <exception>
#include <utility>

#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/TouchEvent.h"

namespace gld {
namespace {

constexpr std::string_view kEntourage = "entourage";
constexpr std::string_view kBattle = "battle";

}  // namespace

std::shared_ptr<GotItemBox> GotItemBox::create(std::string invType, int itemNum) {
    // The picture lives under a fixed key: the card shown goes before the new one draws.
    if (auto old = shown_.lock()) old->killMe();
    auto card = std::make_shared<GotItemBox>(std::move(invType), itemNum);
    // Kept out of the constructor because open takes shared and weak pointers to the card, which
    // exist only once make_shared has returned.
    card->open();
    return card;
}

GotItemBox::GotItemBox(std::string invType, int itemNum) : invType_(std::move(invType)), itemNum_(itemNum) {
    setName("GotItemBox");
}

GotItemBox::~GotItemBox() = default;

std::shared_ptr<GotItemBox> GotItemBox::shown() { return shown_.lock(); }

void GotItemBox::open() {
    if (opened_ || closed()) return;
    opened_ = true;
    shown_ = std::static_pointer_cast<GotItemBox>(self());
    lookUpItem();
    // Also sets the pivot, which the position and the growth from 0 below rely on to stay centred.
    drawCard();
    setPosition(kCentreX, kCentreY);

    popTween_ = BTween::create(self(), kPopTicks, BTween::EASE_OUT);
    popTween_->scaleFromTo(0, 1);
    popTween_->start();

    activateButtons();
    if (auto s = GlobalVars::gameSounds) s->playSound("gotItem");

    // The timer must not own the card: if it has already gone, the lock fails and nothing happens.
    std::weak_ptr<GotItemBox> weak = std::static_pointer_cast<GotItemBox>(self());
    timers_.setTimeout(kCloseAfterMs, [weak] {
        if (auto c = weak.lock()) c->killMe();
    });
}

void GotItemBox::lookUpItem() {
    Value info;
    if (invType_ == kEntourage) {
        cardFrame_ = kEntourageFrame;
        info = tomeOfKnowledge::getEntourageItemInfo(itemNum_);
    } else if (invType_ == kBattle) {
        cardFrame_ = kBattleFrame;
        info = tomeOfKnowledge::getBattleItemInfo(itemNum_);
    } else {
        // For another kind the number is itself the card frame: itemNum 3 shows frame 3, the texts
        // stay empty and pictureFrame_ stays 0.
        cardFrame_ = itemNum_;
        return;
    }
    // The picture frame comes from the catalogue entry's own "itemNum", not directly from the
    // number the caller gave.
    pictureFrame_ = static_cast<int>(info.get("itemNum").toInt());
    itemName_ = info.get("itemName").toString();
    flavourText_ = info.get("flavourText").toString();
    description_ = info.get("description").toString();
}

void GotItemBox::drawCard() {
    std::shared_ptr<DisplayObject> picture;
    try {
        DrawnClip clip = DrawnClip::make("GotItemBoxMC");
        // Frames count from 1. A card frame out of range leaves picture null, whereas a bad
        // picture frame further down is only logged and the card is still drawn with its texts.
        if (cardFrame_ < 1 || cardFrame_ > clip.totalFrames()) {
            Trace::line("GotItemBox: GotItemBoxMC has no frame " + std::to_string(cardFrame_) + " (kind \"" + invType_ +
                        "\")");
        } else {
            clip.gotoAndStop(cardFrame_);
            const bool follower = invType_ == kEntourage;
            if (follower || invType_ == kBattle) {
                ClipChild pic = clip.child(follower ? "entouragePic" : "itemPic");
                if (pictureFrame_ < 1 || pictureFrame_ > pic.totalFrames()) {
                    Trace::line("GotItemBox: no picture frame " + std::to_string(pictureFrame_) + " for " + invType_ +
                                " item " + std::to_string(itemNum_));
                } else {
                    pic.gotoAndStop(pictureFrame_);
                }
                clip.child("itemNameText").setText(itemName_);
                clip.child("itemFlavourText").setText(flavourText_);
                clip.child("itemDescriptionText").setText(description_);
            }
            // Both ends of the range are cardFrame_, so just that one frame is converted.
            picture = Assets::convertToImage(clip, kPool, kSequence, cardFrame_, cardFrame_);
        }
    } catch (const std::exception& e) {
        Trace::line(std::string("GotItemBox: no card picture (") + e.what() + ")");
    }
    // An empty sprite stands in, so the bounds, pivot and touch code below need no null case.
    if (!picture) picture = std::make_shared<Sprite>();
    picture->setName("gotItemBoxImage");
    // The card's top-left corner at its origin, its pivot in its middle: it grows from its centre.
    const Rectangle b = picture->bounds();
    // For bounds starting at (-150, -100) and measuring 300 by 200, the picture moves to (150,
    // 100), and the card's pivot lands on (150, 100) too, the picture's middle.
    picture->setPosition(-b.x, -b.y);
    gotItemBoxImage_ = std::move(picture);
    addChild(gotItemBoxImage_);
    setPivotX(b.width / 2);
    setPivotY(b.height / 2);
}

void GotItemBox::activateButtons() {
    if (closed() || !gotItemBoxImage_) return;
    gotItemBoxImage_->setTouchable(true);
    // A nonzero id means the listener is already registered, so a repeated call only makes the
    // picture touchable again.
    if (touchListener_) return;
    std::weak_ptr<GotItemBox> weak = std::static_pointer_cast<GotItemBox>(self());
    touchListener_ = addEventListener(
        TouchEvent::TOUCH,
        [weak](Event& e) {
            if (auto c = weak.lock()) c->onTouch(e);
        },
        weak);
}

void GotItemBox::onTouch(Event& e) {
    if (closed() || !gotItemBoxImage_) return;
    const TouchEvent* te = e.asTouchEvent();
    if (!te) return;
    // A touch that began on it and ends on it: a finger that slid off does not close it.
    const Touch* t = te->getTouch(gotItemBoxImage_.get(), TouchPhase::Ended);
    if (t && t->isClickOn(gotItemBoxImage_.get())) killMe();
}

void GotItemBox::deactivateButtons() {
    if (touchListener_) removeEventListener(TouchEvent::TOUCH, touchListener_);
    // Back to 0 so that a later activateButtons registers a new listener.
    touchListener_ = 0;
    if (gotItemBoxImage_) gotItemBoxImage_->setTouchable(false);
}

// No sequence is named here: the request is for the pool as a whole, which all cards share.
void GotItemBox::removeAssets() { TexturePack::deleteTexturePack(kPool); }

void GotItemBox::teardown() {
    timers_.cancelAll();
    if (popTween_) {
        popTween_->stop();
        popTween_.reset();
    }
    BTween::removeTargetFromCue(self());
    deactivateButtons();
    removeAssets();
    removeEventListeners();
    // Clears the shared slot only if it still refers to this card, so a late teardown cannot erase
    // a newer card's entry.
    if (shown_.lock().get() == this) shown_.reset();
}

void GotItemBox::dispose() {
    // Disposed without a close (the stage went): it closes silently.
    OverlayWidget::dispose();
    // Released last, since deactivateButtons, run from teardown, still uses the picture.
    gotItemBoxImage_.reset();
}

}  // namespace gld
