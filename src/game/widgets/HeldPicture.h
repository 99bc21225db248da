#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/toolkit/TexturePackHold.h"
#include "platform/display/Image.h"

namespace gld {

class DisplayObjectContainer;
class DrawnClip;

// A floating widget's picture, drawn from a clip into a shared pool, with the widget's hold on the
// picture's key there (TexturePackHold): the widget takes it once when it builds and releases it
// once when it closes, so the picture leaves the pool when the last widget showing it has closed.
class HeldPicture {
public:
    // Draws `clipName` at `frame` (a frame the clip lacks is traced as "<who>: <clipName> has no
    // frame <n>", and the clip drawn as it stands), made ready by `dress`, into `pool` under
    // `sequence`; holds the key and adds the picture (untouchable) to `owner`. When the clip
    // cannot be drawn it traces "<who>: no picture for <sequence> (<why>)" and shows and holds
    // nothing. A picture shown before is released first.
    void show(DisplayObjectContainer& owner, std::string_view who, std::string_view clipName, int frame,
              std::string_view pool, std::string_view sequence, const std::function<void(DrawnClip&)>& dress);
    // Takes the picture off its parent, disposed, and releases the key; nothing the second time.
    void release();

    const std::shared_ptr<Image>& image() const { return image_; }
    bool held() const { return hold_.held(); }

private:
    std::shared_ptr<Image> image_;
    TexturePackHold hold_;
};

}  // namespace gld
