#include "game/toolkit/PDParticleLayer.h"

#include <string>

#include "game/core/GlobalVars.h"
#include "game/toolkit/PEXParticles.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/render/Png.h"

namespace gld {

const std::vector<std::shared_ptr<Texture>>& PDParticleLayer::sharedParticleImages() {
    static const std::vector<std::shared_ptr<Texture>> images = [] {
        std::vector<std::shared_ptr<Texture>> out;
        out.reserve(kParticleImages);
        const auto folder = assetPath("particles");
        for (int n = 1; n <= kParticleImages; ++n) {
            auto bitmap = loadPng(folder / ("particle" + std::to_string(n) + ".png"));
            out.push_back(bitmap ? Texture::fromBitmap(std::move(*bitmap)) : nullptr);
        }
        return out;
    }();
    return images;
}

PDParticleLayer::PDParticleLayer() : particleFrames_(sharedParticleImages()) { setTouchable(false); }

PDParticleLayer::~PDParticleLayer() = default;

std::shared_ptr<PDParticleSystem> PDParticleLayer::particle() const {
    auto p = particle_.lock();
    return p && p->parent() == this ? p : nullptr;
}

std::shared_ptr<PDParticleSystem> PDParticleLayer::addParticle(int pFrame, double x, double y,
                                                               std::string_view particleType, double duration) {
    if (pFrame < 1 || pFrame > static_cast<int>(particleFrames_.size())) {
        Trace::line("particle layer '" + name() + "': no particle image " + std::to_string(pFrame) + " for '" +
                    std::string(particleType.substr(0, 64)) + "'");
        return nullptr;
    }
    auto config = PEXParticles::find(particleType);
    if (!config) {
        Trace::line("particle layer '" + name() + "': no emitter configuration '" +
                    std::string(particleType.substr(0, 64)) + "'");
        return nullptr;
    }
    auto system = std::make_shared<PDParticleSystem>(std::move(config),
                                                     particleFrames_[static_cast<std::size_t>(pFrame - 1)]);
    particle_ = system;

    // Completion arrives during the juggler's advance; the layer takes the system down at once.
    std::weak_ptr<PDParticleSystem> weakSystem = system;
    system->addEventListener(
        Event::COMPLETE,
        [this, weakSystem](Event&) {
            if (auto s = weakSystem.lock()) removeSystem(*s);
        },
        weak_from_this());

    if (!listening_) {
        // Systems started while the layer was off the stage join its clock when it arrives.
        listening_ = true;
        addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { clockChildSystems(); }, weak_from_this());
    }
    if (Stage* s = stage()) s->juggler().add(system);
    system->setEmitterPosition(x, y);
    addChild(system);
    if (!GlobalVars::particlesOn) system->setVisible(false);
    system->start(duration > 0 ? duration : -1.0);
    return system;
}

void PDParticleLayer::clockChildSystems() {
    Stage* s = stage();
    if (!s) return;
    for (const auto& child : children()) {
        if (auto system = std::dynamic_pointer_cast<PDParticleSystem>(child)) s->juggler().add(system);
    }
}

void PDParticleLayer::removeSystem(PDParticleSystem& system) {
    if (system.parent() != this) return;
    system.stop(true);
    if (Stage* s = stage()) s->juggler().remove(&system);
    removeChild(&system, true);  // disposed: a juggler still holding it drops it
}

void PDParticleLayer::killParticles() {
    const auto snapshot = children();  // removal changes the list
    for (const auto& child : snapshot) {
        if (auto system = std::dynamic_pointer_cast<PDParticleSystem>(child)) removeSystem(*system);
    }
    particle_.reset();
}

void PDParticleLayer::addSpecialFX(int sFrame, int, int, int) {
    Trace::line("special effect " + std::to_string(sFrame) + " not drawn yet");
}

void PDParticleLayer::killMe() {
    killParticles();
    removeEventListeners();
    listening_ = false;
    removeChildren(0, -1, true);
}

}  // namespace gld
