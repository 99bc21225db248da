/*
 * Turns a list of display objects into one picture per render and puts it on screen as a single
 * quad. On each render, drawTexture refreshes the render texture if needed, the effect program
 * reads that bitmap and makes a new one, and the result goes into output_, which the quad shows.
 * mTextureDrawn ties the steps together: forceRedraw and setPersistent clear it, drawTexture sets
 * it, and render stops early while it is false.
 */
#include "game/toolkit/RenderTextureEffect.h"

#include <algorithm>

#include "game/toolkit/TexturePack.h"
#include "game/toolkit/TextureContextError.h"
#include "platform/display/DisplayRenderer.h"

namespace gld {
namespace {
// Caps a side at 8192 before the cast, so the int is never negative.
int side(unsigned v) { return static_cast<int>(std::min(v, 8192u)); }
}  // namespace

RenderTextureEffect::RenderTextureEffect(unsigned width, unsigned height, Sources sources, bool centerPivot,
                                         bool persistent)
    : mWidth(std::min(width, 8192u)),
      mHeight(std::min(height, 8192u)),
      mSources(std::move(sources)),
      mPersistent(persistent) {
    if (!TexturePack::contextReady()) throw TextureContextError();
    setTouchable(false);
    if (centerPivot) {
        // Integer division: a width of 5 gives a pivot of 2, not 2.5.
        setPivotX(mWidth / 2);
        setPivotY(mHeight / 2);
    }
    mRenderTexture = RenderTexture::create(side(mWidth), side(mHeight), mPersistent);
    output_ = std::make_shared<TextureSource>(Bitmap(side(mWidth), side(mHeight)));
}

// The name is asked for on first use, not in the constructor, where a subclass's override of
// getProgramName would not be reached yet.
const std::string& RenderTextureEffect::programName() {
    if (mProgramName.empty()) {
        mProgramName = getProgramName();
        if (!EffectPrograms::has(mProgramName)) EffectPrograms::registerProgram(mProgramName, getFragmentProgram());
    }
    return mProgramName;
}

void RenderTextureEffect::forceRedraw(bool immediate) {
    DrawRevision::bump();
    // With no picture drawn there is nothing to clear. This also ends the call that drawTexture
    // makes here when the source list is empty.
    if (!mTextureDrawn) return;
    mTextureDrawn = false;
    if (mPersistent && mRenderTexture) mRenderTexture->clear();
    if (immediate) drawTexture();
}

void RenderTextureEffect::setSources(Sources s) {
    mSources = std::move(s);
    forceRedraw();
}

void RenderTextureEffect::setPersistent(bool p) {
    if (p == mPersistent) return;
    mPersistent = p;
    DrawRevision::bump();
    mRenderTexture = RenderTexture::create(side(mWidth), side(mHeight), mPersistent);
    // The new render texture holds nothing yet, so even a persistent effect has to draw its
    // sources again.
    mTextureDrawn = false;
}

void RenderTextureEffect::drawTexture() {
    if (!mRenderTexture) return;
    // With no sources the old picture is dropped and mTextureDrawn stays false, so render shows
    // nothing.
    if (mSources.empty()) {
        forceRedraw();
        return;
    }
    if (mPersistent && mTextureDrawn) return;
    mRenderTexture->drawBundled([this] {
        for (const auto& src : mSources) {
            if (!src) continue;
            // Each source where it stands relative to the effect.
            const Matrix m = src->getTransformationMatrix(this);
            mRenderTexture->draw(*src, &m);
        }
    });
    onTextureDrawn();
    mTextureDrawn = true;
}

void RenderTextureEffect::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    // What was batched before this effect is drawn first, and the flush after addQuad gives the
    // quad a draw call of its own.
    renderer.flush();
    ++drawCalls_;
    drawTexture();
    if (!mTextureDrawn || !mRenderTexture || !output_) return;
    EffectConstants constants;
    // Slot 0 carries the opacity in its fourth number. It is set before the hook, so a subclass
    // can add constants or replace this one.
    constants.set(0, {1, 1, 1, static_cast<double>(alpha)});
    onProgramReady(constants);
    auto picture = EffectPrograms::run(programName(), mRenderTexture->source()->bitmap(), constants);
    if (!picture) return;
    output_->mutableBitmap() = std::move(*picture);
    const Rectangle local{0, 0, static_cast<double>(mWidth), static_cast<double>(mHeight)};
    const DisplayRenderer::Corners uv{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
    const DisplayRenderer::CornerColors white{0xffffff, 0xffffff, 0xffffff, 0xffffff};
    // The program has applied the opacity already.
    renderer.addQuad(output_, blend, world, local, uv, white, 1.0f);
    renderer.flush();
    onEffectRendered();
}

// Takes the smallest upright box round the four transformed corners: a 100 × 50 effect turned by
// 90 degrees gives a box 50 wide and 100 high.
Rectangle RenderTextureEffect::getBounds(const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    const Point c[4] = {m.transformPoint(0, 0), m.transformPoint(mWidth, 0), m.transformPoint(0, mHeight),
                        m.transformPoint(mWidth, mHeight)};
    double l = c[0].x, r = c[0].x, t = c[0].y, b = c[0].y;
    for (const Point& p : c) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return Rectangle{l, t, r - l, b - t};
}

void RenderTextureEffect::dispose() {
    mRenderTexture.reset();
    output_.reset();
    mTextureDrawn = false;
    DisplayObject::dispose();
}

}  // namespace gld
