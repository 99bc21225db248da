#include "platform/render/StageMapping.h"

#include <algorithm>

namespace gld {

StageMapping::StageMapping(int pixelWidth, int pixelHeight, float stageWidth, float stageHeight)
    : stageWidth_(stageWidth > 0 ? stageWidth : kStageWidth), stageHeight_(stageHeight > 0 ? stageHeight : kStageHeight) {
    resize(pixelWidth, pixelHeight);
}

void StageMapping::resize(int pixelWidth, int pixelHeight) {
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
    const float w = static_cast<float>(pixelWidth_);
    const float h = static_cast<float>(pixelHeight_);
    view_.scale = std::min(w / stageWidth_, h / stageHeight_);
    view_.offsetX = (w - stageWidth_ * view_.scale) * 0.5f;
    view_.offsetY = (h - stageHeight_ * view_.scale) * 0.5f;
}

}  // namespace gld
