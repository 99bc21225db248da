/*
 * Draws display objects into a texture's bitmap through a renderer that lives for one pass. A pass
 * is opened by the outermost draw or bundle, takes the drawing, and on closing moves the finished
 * picture into the texture source. The bundle depth decides who opens and closes, so nested calls
 * join the pass already running. Without a renderer a pass does nothing and the pixels stay.
 */
#include "platform/display/RenderTexture.h"

#include <algorithm>

#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayObject.h"

namespace gld {
namespace {
RenderTexture::RendererFactory& factory() {
    static RenderTexture::RendererFactory f;
    return f;
}
// -5 becomes 0 and 10000 becomes 8192.
int side(int v) { return std::clamp(v, 0, 8192); }
}  // namespace

void RenderTexture::setRendererFactory(RendererFactory f) { factory() = std::move(f); }

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, bool persistent) {
    return std::make_shared<RenderTexture>(Key{}, width, height, persistent);
}

RenderTexture::RenderTexture(Key, int width, int height, bool persistent)
    : Texture(std::make_shared<TextureSource>(Bitmap(side(width), side(height))), side(width), side(height), Matrix(),
              std::nullopt, false),
      persistent_(persistent) {}

void RenderTexture::beginPass() {
    const int w = source()->width(), h = source()->height();
    // With a factory set, its null result is not replaced by the software renderer.
    renderer_ = factory() ? factory()(w, h) : SoftwareRenderer::create(w, h);
    if (!renderer_) {
        Trace::once("render texture: no software renderer; drawing into render textures does nothing");
        return;
    }
    // A persistent texture is drawn over what it holds; the others start transparent.
    if (persistent_) renderer_->beginFrameOver(source()->bitmap());
    else renderer_->beginFrame(0x00000000u);
    drawer_.begin(*renderer_);
}

void RenderTexture::endPass() {
    if (!renderer_) return;
    drawer_.end();
    renderer_->endFrame();
    // The picture has to be taken before the next line lets the renderer go.
    Bitmap result = renderer_->snapshot();
    renderer_.reset();
    const int w = source()->width(), h = source()->height();
    if (result.width != w || result.height != h) {
        Trace::once("render texture: the renderer gave a picture of another size; the texture is left as it was");
        return;
    }
    source()->mutableBitmap() = std::move(result);
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha) {
    // Inside a bundle the depth is above 0, and the bundle opens and closes the pass instead.
    const bool own = bundleDepth_ == 0;
    if (own) beginPass();
    if (renderer_) {
        const float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
        drawer_.drawObjectAt(object, matrix ? *matrix : object.transformationMatrix(), a, BlendModes::kNormal);
    }
    if (own) endPass();
}

void RenderTexture::drawBundled(const std::function<void()>& block) {
    if (bundleDepth_ == 0) beginPass();
    // A nested bundle takes the depth from 1 to 2 and back to 1, so only the outer one reaches 0
    // and ends the pass.
    ++bundleDepth_;
    if (block) ErrorBoundary::guard("render texture bundle", block);
    --bundleDepth_;
    if (bundleDepth_ == 0) endPass();
}

void RenderTexture::clear(std::uint32_t argb) {
    const int w = source()->width(), h = source()->height();
    source()->mutableBitmap() = Bitmap(w, h, argb);
}

}  // namespace gld
