/*
 * Keeps at most one clip picture on an owner together with a hold on its texture. show drops the
 * previous picture, draws the new one and takes the hold only once an image exists; release undoes
 * both.
 */
#include "game/widgets/HeldPicture.h"

#include <exception>

#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayObjectContainer.h"

namespace gld {

void HeldPicture::show(DisplayObjectContainer& owner, std::string_view who, std::string_view clipName, int frame,
                       std::string_view pool, std::string_view sequence, const std::function<void(DrawnClip&)>& dress) {
    // Comes first, so a failed draw leaves nothing on show rather than the old picture.
    release();
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        // The picture is drawn from the frame asked for (a missing one: the clip's first).
        int drawn = 1;
        if (frame >= 1 && frame <= clip.totalFrames()) {
            clip.gotoAndStop(frame);
            drawn = frame;
        } else {
            Trace::line(std::string(who) + ": " + std::string(clipName) + " has no frame " + std::to_string(frame));
        }
        // Runs after the frame is chosen and inside the try, so a std::exception thrown by the
        // callback also ends in no picture.
        if (dress) dress(clip);
        // Uses drawn, not frame: asking for frame 12 of 10 converts frame 1.
        image_ = Assets::convertToImage(clip, pool, sequence, drawn, drawn);
    } catch (const std::exception& e) {
        Trace::line(std::string(who) + ": no picture for " + std::string(sequence) + " (" + e.what() + ")");
        return;
    }
    if (!image_) return;
    hold_ = TexturePackHold(pool, sequence);
    image_->setTouchable(false);
    owner.addChild(image_);
}

// The image goes before the hold on its texture. Calling it with nothing shown skips the image
// part.
void HeldPicture::release() {
    if (image_) {
        image_->removeFromParent(true);
        image_.reset();
    }
    hold_.release();
}

}  // namespace gld
