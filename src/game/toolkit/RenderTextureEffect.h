#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderTexture.h"
#include "platform/effects/EffectConstants.h"
#include "platform/effects/EffectPrograms.h"
#include "platform/render/TextureSource.h"

namespace gld {

// Draws a list of source objects into a render texture and shows that picture on a quad through
// an effect program (run on the CPU, see EffectPrograms) that subclasses may replace. A
// persistent effect draws its sources once and keeps the picture until a redraw is forced; the
// others redraw them every frame. Each effect is drawn as a draw call of its own.
class RenderTextureEffect : public DisplayObject {
public:
    using Sources = std::vector<std::shared_ptr<DisplayObject>>;

    // Throws TextureContextError before the display has its GPU context.
    RenderTextureEffect(unsigned width = 512, unsigned height = 512, Sources sources = {}, bool centerPivot = false,
                        bool persistent = false);

    // Marks the picture stale (clearing a persistent texture); `immediate` draws it again now.
    void forceRedraw(bool immediate = false);
    const Sources& sources() const { return mSources; }
    void setSources(Sources s);
    bool persistent() const { return mPersistent; }
    void setPersistent(bool p);
    bool textureDrawn() const { return mTextureDrawn; }
    const std::string& programName();
    // The render texture the sources are drawn into, and the picture the program made last.
    const std::shared_ptr<RenderTexture>& renderTexture() const { return mRenderTexture; }
    const std::shared_ptr<TextureSource>& output() const { return output_; }
    // Draw calls made since construction.
    int drawCalls() const { return drawCalls_; }

    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void dispose() override;
    std::string className() const override { return "RenderTextureEffect"; }

protected:
    // Hooks in the order of use. The program is registered once per name for the whole run.
    virtual std::string getProgramName() const { return std::string(EffectPrograms::kBaseProgram); }
    virtual EffectPrograms::Program getFragmentProgram() const { return {}; }  // empty: the base program
    virtual void onProgramReady(EffectConstants& /*constants*/) {}
    virtual void onTextureDrawn() {}
    virtual void onEffectRendered() {}

    unsigned mWidth, mHeight;
    Sources mSources;
    bool mPersistent;
    bool mTextureDrawn = false;
    std::string mProgramName;
    std::shared_ptr<RenderTexture> mRenderTexture;

private:
    void drawTexture();
    std::shared_ptr<TextureSource> output_;
    int drawCalls_ = 0;
};

}  // namespace gld
