/*
 * Runs particle systems and drawn effect clips as children of one untouchable layer. addParticle
 * and addSpecialFX each build a child, attach it, put it on the stage's juggler if there is a
 * stage, and start it; a child started off the stage joins the juggler when the layer arrives
 * there. Completion leads to removeSystem or removeEffect. The layer remembers its latest system
 * and effect by weak pointers, which do not keep them alive, and killMe clears the children and
 * the picture pool.
 */
#include "game/toolkit/PDParticleLayer.h"

#include <array>
#include <optional>
#include <string>

#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Random.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace gld {

// The result has kParticleImages entries even when pictures fail, with an empty texture in each
// gap, so that image n stays at index n - 1. The pool's sequence names count from 0: image 1 is
// stored under the suffix 0.
std::vector<std::shared_ptr<Texture>> PDParticleLayer::particleImages() {
    std::vector<std::shared_ptr<Texture>> out;
    out.reserve(kParticleImages);
    if (!TexturePack::contextReady())
        Trace::line("particle layer: made before the display has its GPU context; its particles draw nothing");
    std::optional<DrawnClip> mc;  // loaded only when a picture has to be drawn
    for (int n = 1; n <= kParticleImages; ++n) {
        const std::string sequence = kImageSequence + std::to_string(n - 1);
        std::shared_ptr<Texture> texture;
        if (TexturePack::contextReady()) {
            ErrorBoundary::attempt("particle image " + std::to_string(n), [&] {
                // A registered key is served as it stands; a free one is drawn from frame n alone.
                if (auto tp = TexturePack::getTexturePack(kPool, sequence)) {
                    texture = tp->getImage(false, 0)->texture();
                    return;
                }
                if (!mc) mc = DrawnClip::make(kParticleClip);
                if (n > mc->totalFrames()) {
                    // Only the first image past the end writes the line, which names the whole
                    // range: with 5 frames, image 6 reports and the later ones stay silent.
                    if (n == mc->totalFrames() + 1)
                        Trace::line(std::string("particle layer: ") + kParticleClip + " has only " +
                                    std::to_string(mc->totalFrames()) + " frames; particle images " +
                                    std::to_string(n) + " to " + std::to_string(kParticleImages) + " show nothing");
                    return;
                }
                texture = Assets::convertToImage(*mc, kPool, sequence, n, n)->texture();
            });
        }
        out.push_back(texture ? std::move(texture) : Texture::empty(0, 0));
    }
    return out;
}

PDParticleLayer::PDParticleLayer() : particleFrames_(particleImages()) { setTouchable(false); }

PDParticleLayer::~PDParticleLayer() = default;

// A weak pointer can outlive the system's place on the layer while someone else holds it, so the
// parent is checked as well.
std::shared_ptr<PDParticleSystem> PDParticleLayer::particle() const {
    auto p = particle_.lock();
    return p && p->parent() == this ? p : nullptr;
}

std::shared_ptr<PDParticleSystem> PDParticleLayer::addParticle(int pFrame, double x, double y,
                                                               std::string_view particleType, double duration) {
    // Image numbers start at 1. Both checks come before anything is created, so a refused call
    // leaves the layer and particle_ as they were.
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
    auto system =
        std::make_shared<PDParticleSystem>(std::move(config), particleFrames_[static_cast<std::size_t>(pFrame - 1)]);
    particle_ = system;

    // Completion arrives during the juggler's advance; the layer takes the system down at once.
    std::weak_ptr<PDParticleSystem> weakSystem = system;
    system->addEventListener(
        Event::COMPLETE,
        [this, weakSystem](Event&) {
            if (auto s = weakSystem.lock()) removeSystem(*s);
        },
        weak_from_this());

    listenForStage();
    if (Stage* s = stage()) s->juggler().add(system);
    system->setEmitterPosition(x, y);
    addChild(system);
    // With particles switched off the system is still clocked and started, only hidden, so it can
    // complete and be removed as usual.
    if (!GlobalVars::particlesOn) system->setVisible(false);
    // A duration of zero or less is passed on as -1.
    system->start(duration > 0 ? duration : -1.0);
    return system;
}

void PDParticleLayer::listenForStage() {
    if (listening_) return;
    // Systems and effects started while the layer was off the stage join its clock when it arrives.
    listening_ = true;
    addEventListener(
        Event::ADDED_TO_STAGE, [this](Event&) { clockChildren(); }, weak_from_this());
}

void PDParticleLayer::clockChildren() {
    Stage* s = stage();
    if (!s) return;
    for (const auto& child : children()) {
        if (auto system = std::dynamic_pointer_cast<PDParticleSystem>(child)) s->juggler().add(system);
        else if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) s->juggler().add(clip);
    }
}

// Both the completion listener and killParticles come here; the parent check makes a call for a
// system already removed harmless.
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

const PDParticleLayer::EffectStyle* PDParticleLayer::effectStyle(int sFrame) {
    // Fireworks draw their scale, opacity and rate anew for each one; their row holds the defaults.
    static constexpr std::array<EffectStyle, 11> kStyles = {{
        {SpecialFX::REAL_EXPLOSION, "screen", 2, 1, 20, 1, false},
        {SpecialFX::TAUNT_CIRCLE, "screen", 1, 4, 10, 0.5, false},
        {SpecialFX::MISS_CLOUD, "screen", 1, 0.5, 20, 1, false},
        {SpecialFX::FIREWORK_1, "normal", 1, 1, 10, 1, true},
        {SpecialFX::CARTOON_EXPLOSION, "normal", 1, 1, 50, 1, false},
        {SpecialFX::ICE_SPARKLE, "screen", 1, 1, 20, 1, false},
        {SpecialFX::ORANGE_FLARE, "normal", 1, 1, 10, 1, false},
        {SpecialFX::ARMOUR_CLOUD, "normal", 1, 1, 20, 1, false},
        {SpecialFX::ARROW_TRAIL, "normal", 1, 1, 10, 1, false},
        {SpecialFX::FIREWORK_2, "normal", 1, 1, 10, 1, true},
        {SpecialFX::FIREWORK_3, "normal", 1, 1, 10, 1, true},
    }};
    for (const auto& style : kStyles)
        if (style.id == sFrame) return &style;
    return nullptr;
}

std::shared_ptr<MovieClip> PDParticleLayer::specialFX() const {
    auto clip = specialFX_.lock();
    return clip && clip->parent() == this ? clip : nullptr;
}

// An effect needs both a style row and a class in the clip library, otherwise it is traced and
// skipped. Rows without fade play once and leave on completion; rows with fade loop and leave when
// a tween has taken their opacity to 0.
void PDParticleLayer::addSpecialFX(int sFrame, int xpos, int ypos, int tintColor) {
    const EffectStyle* row = effectStyle(sFrame);
    const std::string className = "SpecialFXMC_" + std::to_string(sFrame);
    if (!row || !ClipLibrary::shared().has(className)) {
        Trace::line("particle layer '" + name() + "': no special effect " + std::to_string(sFrame));
        return;
    }
    // The shared row is constant, so the values drawn for one firework go into a copy.
    EffectStyle style = *row;
    if (style.fade) {
        // randomBetween works on whole numbers: the bounds 0.5 and 2 give 0, 1 or 2.
        const double scale = snippets::randomBetween(0.5, 2);
        style.displayScale = scale;
        // A draw of 0.4 gives an opacity of 0.7, and the result stays between 0.5 and 1. The draw
        // is made before the picture is built, so it is used up even when the picture fails.
        style.alpha = 0.5 + 0.5 * Random::rules().nextDouble();
        style.fps = snippets::randomBetween(10, 30);
    }

    const std::string clipName = "fx" + std::to_string(sFrame);
    std::shared_ptr<MovieClip> clip;
    ErrorBoundary::guard("special effect", [&] {
        DrawnClip mc = DrawnClip::make(className);
        // This scale goes into the rasterised picture, while displayScale below only stretches the
        // finished clip.
        mc.setScale(style.drawnScale);
        clip = Assets::convertToMovieClip(mc, kPool, "specialFXMC_" + clipName, 1, mc.totalFrames());
    });
    // The hub gives a clip without frames when the art could not be drawn: such a clip would
    // never complete, and would stay on the layer and the clock for good.
    if (!clip || clip->numFrames() == 0) {
        Trace::line("particle layer '" + name() + "': special effect " + std::to_string(sFrame) + " could not be made");
        return;
    }
    clip->setName(clipName);
    clip->setFps(style.fps);
    // Zero means no tint, and only the low 24 bits count: 0x1ff0000 tints with 0xff0000.
    if (tintColor != 0) clip->setColor(static_cast<std::uint32_t>(tintColor) & 0xffffffu);
    clip->setScale(style.displayScale);
    clip->setPosition(xpos, ypos);
    clip->setAlpha(style.alpha);
    clip->setBlendMode(std::string(style.blend));
    clip->setLoop(style.fade);
    specialFX_ = clip;
    addChild(clip);
    listenForStage();
    if (Stage* s = stage()) s->juggler().add(clip);
    clip->play();

    std::weak_ptr<MovieClip> weakClip = clip;
    if (!style.fade) {
        // One run: the clip sends "complete" once its last frame has had its time.
        clip->addEventListener(
            Event::COMPLETE,
            [this, weakClip](Event&) {
                if (auto c = weakClip.lock()) removeEffect(*c);
            },
            weak_from_this());
        return;
    }
    // A looping clip does not end by itself, so the tween decides when it goes. The rate drawn for
    // the clip is also the number handed to the tween here.
    auto fadeOut = BTween::create(clip, style.fps, BTween::EASE_OUT, kFadePauseTicks);
    fadeOut->fadeTo(0);
    std::weak_ptr<EventDispatcher> weakLayer = weak_from_this();
    // The tween may finish after the layer or the clip is gone, so both are held weakly and both
    // must still exist.
    fadeOut->onComplete = [weakLayer, weakClip] {
        auto layer = std::dynamic_pointer_cast<PDParticleLayer>(weakLayer.lock());
        auto c = weakClip.lock();
        if (layer && c) layer->removeEffect(*c);
    };
    fadeOut->start();
}

void PDParticleLayer::removeEffect(MovieClip& clip) {
    if (clip.parent() != this) return;
    if (Stage* s = stage()) s->juggler().remove(&clip);
    removeChild(&clip, true);  // disposed: a juggler still holding it drops it
}

// The systems are stopped and removed first, then the remaining children are disposed, and the
// pool goes last, when no child of this layer uses its pictures. Clearing listening_ along with
// the listeners lets the next particle or effect register the stage listener again. The pool is
// deleted by name as a whole, not just the sequences this layer asked for.
void PDParticleLayer::killMe() {
    killParticles();
    removeEventListeners();
    listening_ = false;
    removeChildren(0, -1, true);
    TexturePack::deleteTexturePack(kPool);
}

}  // namespace gld
