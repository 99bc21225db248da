/*
 * Draws a contest's result as one picture and zooms it in. The constructor only stores the values
 * and waits for the stage; init then fills the clip, renders it into the pool and starts the
 * tween, and teardown undoes this. The pool's key is shared by all panels of this type, so the
 * texture is deleted both before drawing and at the end.
 */
#include "game/contests/EndAdventurePanel.h"

#include <exception>
#include <utility>

#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Sprite.h"

namespace gld {

int EndAdventurePanel::iconFrame(bool goodResult, bool gold) {
    if (gold) return goodResult ? 3 : 4;
    return goodResult ? 1 : 2;
}

EndAdventurePanel::EndAdventurePanel(bool goodResult, std::string headingString, std::string subheadingString,
                                     bool gold)
    : goodResult_(goodResult),
      gold_(gold),
      headingString_(std::move(headingString)),
      subheadingString_(std::move(subheadingString)) {
    setName("EndAdventurePanel");
    // The listener lives on the panel itself, so it can never fire into a freed panel.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { init(); });
}

EndAdventurePanel::~EndAdventurePanel() = default;

void EndAdventurePanel::init() {
    if (initialised_ || closed()) return;
    // Set before the work begins, so that a second call returns even if the drawing below fails.
    initialised_ = true;
    // A texture left by an earlier panel under the same key would show the earlier texts.
    removeAssets();
    removeEventListeners(Event::ADDED_TO_STAGE);

    std::shared_ptr<DisplayObject> picture;
    try {
        DrawnClip clip = DrawnClip::make(kClip);
        ClipChild icon = clip.child("iconHappySad");
        const int frame = iconFrame(goodResult_, gold_);
        // A frame past the clip's end is only traced, and the texts are still drawn.
        if (frame <= icon.totalFrames()) {
            icon.gotoAndStop(frame);
        } else {
            Trace::line("EndAdventurePanel: iconHappySad has no frame " + std::to_string(frame));
        }
        clip.child("headingText").setText(headingString_);
        clip.child("subheadingText").setText(subheadingString_);
        picture = Assets::convertToImage(clip, kPool, kSequence);
    } catch (const std::exception& e) {
        Trace::line(std::string("EndAdventurePanel: no panel picture (") + e.what() + ")");
    }
    // An empty sprite stands in for a failed picture, so the naming, placing and zoom below need
    // no null check.
    if (!picture) picture = std::make_shared<Sprite>();
    picture->setName("endAdventureImage");
    endAdventureImage_ = picture;
    addChild(picture);
    setPosition(kX, kY);
    setScale(kZoomFromScale);
    zoomTween_ = BTween::create(self(), kZoomTicks, BTween::EASE_IN);
    zoomTween_->scaleTo(1);
    zoomTween_->start();
}

void EndAdventurePanel::removeAssets() { TexturePack::deleteTexturePack(kPool); }

void EndAdventurePanel::teardown() {
    // The zoom is ended before the texture and the picture go, so no tick works on a panel being
    // taken down.
    if (zoomTween_) {
        zoomTween_->stop();
        zoomTween_.reset();
    }
    BTween::removeTargetFromCue(self());
    removeAssets();
    removeEventListeners();
    endAdventureImage_.reset();
}

}  // namespace gld
