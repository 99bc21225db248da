#include "platform/render/SoftwareRenderer.h"

#include "platform/render/NullRenderer.h"

namespace gld {
namespace {
// Stand-in until the SDL software backend is in: draws nothing.
class BlankSoftwareRenderer : public SoftwareRenderer {
public:
    BlankSoftwareRenderer(int w, int h) : w_(w), h_(h) {}
    std::string name() const override { return "software (blank)"; }
    void beginFrame(std::uint32_t) override {}
    void endFrame() override {}
    void setView(const ViewTransform& v) override { view_ = v; }
    ViewTransform view() const override { return view_; }
    void drawTriangles(const std::shared_ptr<TextureSource>&, std::span<const Vertex>, std::span<const int>,
                       BlendModes::Id) override {}
    void flush() override {}
    void pushTarget(const std::shared_ptr<TextureSource>&, bool) override {}
    void popTarget() override {}
    void setClip(float, float, float, float) override {}
    int drawCalls() const override { return 0; }
    Bitmap snapshot() const override { return Bitmap(w_, h_); }

private:
    int w_, h_;
    ViewTransform view_;
};
}  // namespace

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::create(int width, int height) {
    return std::make_unique<BlankSoftwareRenderer>(width, height);
}

}  // namespace gld
