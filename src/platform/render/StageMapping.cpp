#include "platform/render/StageMapping.h"

#include <algorithm>

namespace gld {

StageMapping::StageMapping(int pixelWidth, int pixelHeight, float stageWidth, float stageHeight)
    : stageWidth_(stageWidth > 0 ? stageWidth : kStageWidth),
      stageHeight_(stageHeight > 0 ? stageHeight : kStageHeight) {
    resize(pixelWidth, pixelHeight);
}

void StageMapping::resize(int pixelWidth, int pixelHeight) {
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
    // The metrics the game reads are kept in double precision; the renderer's view is a float copy.
    const double w = pixelWidth_;
    const double h = pixelHeight_;
    scale_ = std::min(w / stageWidth_, h / stageHeight_);
    offsetX_ = (w - stageWidth_ * scale_) * 0.5;
    offsetY_ = (h - stageHeight_ * scale_) * 0.5;
    view_.scale = static_cast<float>(scale_);
    view_.offsetX = static_cast<float>(offsetX_);
    view_.offsetY = static_cast<float>(offsetY_);
}

}  // namespace gld
