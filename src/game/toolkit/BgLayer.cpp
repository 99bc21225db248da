/*
 * Builds a background tile's picture when the tile reaches the stage, choosing clip and height by
 * its kind. The picture is shared through the pool under a name that includes the kind, and its
 * width sets the tile spacing.
 */
#include "game/toolkit/BgLayer.h"

#include "game/core/GlobalVars.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"

namespace gld {

std::shared_ptr<BgLayer> BgLayer::create(std::string bgType, std::string texPack) {
    auto layer = std::shared_ptr<BgLayer>(new BgLayer(std::move(bgType), std::move(texPack)));
    // The layer holds this listener itself, so a shared pointer in it would keep the layer alive
    // for ever.
    std::weak_ptr<BgLayer> weak = layer;
    layer->addEventListener(
        Event::ADDED_TO_STAGE,
        [weak](Event&) {
            if (auto l = weak.lock()) l->build();
        },
        weak);
    return layer;
}

void BgLayer::build() {
    if (bgImage_) return;
    const char* clip = nullptr;
    double y = 0;
    if (bgType_ == "green") {
        clip = "JoustingGreen";
        y = GlobalVars::stageH - 150;
    } else if (bgType_ == "fence") {
        clip = "JoustingFence";
        y = 400;
    } else {
        Trace::line("background tile: no drawn clip for the kind \"" + bgType_ + "\"");
        return;
    }
    ErrorBoundary::guard("background tile", [&] {
        DrawnClip mc = DrawnClip::make(clip);
        bgImage_ = Assets::convertToImage(mc, texPack_, "bgImage" + bgType_);
    });
    // Still null if the guarded work failed; the tile stays empty and a later build() tries again.
    if (!bgImage_) return;
    bgImage_->setY(y);
    addChild(bgImage_);
    // Measured after the picture is added: a width of 210 gives a spacing of 200.
    layerWidth_ = static_cast<int>(width()) - 10;
}

}  // namespace gld
