/*
 * Runs particles whose motion is supplied by the caller as a pair of functions, one making a
 * particle's state and one moving it each frame. Particles are grouped into kinds by picture and
 * behaviour; a kind has one image, one batch and a list of states, and the image is posed for one
 * particle after another and copied into the batch. Adding the first kind starts a frame listener,
 * and advanceFrame rebuilds the batches from the survivors. When the last kind is gone the
 * listener stops, the pictures' pool is deleted and COMPLETE is dispatched. Behaviours may add
 * particles or dispose the layer while they run, so records are looked up again after calling
 * them.
 */
#include "game/toolkit/QuibParticles.h"

#include <algorithm>
#include <optional>

#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/render/BlendMode.h"

namespace gld {
namespace {

struct Layers {
    std::shared_ptr<QuibParticles> front;
    std::shared_ptr<QuibParticles> back;
};

// These are owning references: a layer put here by init stays alive until another init for the
// same side replaces it or releaseLayers drops it.
Layers& layers() {
    static Layers l;
    return l;
}

BlendModes::Id blendOf(const std::string& name) { return BlendModes::find(name).value_or(BlendModes::kNormal); }

}  // namespace

QuibParticles::BehaviourPtr QuibParticles::makeBehaviour(std::function<Value(Image&)> make,
                                                         std::function<bool(Image&, Value&)> step) {
    // The pointer itself identifies the behaviour in addParticles. Two behaviours made from the
    // same functions count as different kinds, so callers that want particles to share a batch
    // must reuse one pointer.
    return std::make_shared<const Behaviour>(Behaviour{std::move(make), std::move(step)});
}

std::shared_ptr<QuibParticles> QuibParticles::init(bool foreground) {
    auto layer = std::make_shared<QuibParticles>();
    (foreground ? layers().front : layers().back) = layer;
    return layer;
}

std::shared_ptr<QuibParticles> QuibParticles::front() { return layers().front; }
std::shared_ptr<QuibParticles> QuibParticles::back() { return layers().back; }

void QuibParticles::releaseLayers() {
    layers().front.reset();
    layers().back.reset();
}

void QuibParticles::addParticlesToFront(int pFrame, const BehaviourPtr& behaviour, const Point& origin, int volume,
                                        const std::string& blendMode) {
    const auto layer = layers().front;  // held: a behaviour may replace the front layer meanwhile
    if (!layer) {
        Trace::line("QuibParticles: particles of picture " + std::to_string(pFrame) +
                    " sent to the front layer before init(true); nothing added");
        return;
    }
    layer->addParticles(pFrame, behaviour, origin, volume, blendMode);
}

QuibParticles::QuibParticles() { setTouchable(false); }

QuibParticles::~QuibParticles() = default;

// While advanceFrame is moving a kind, that kind's states are out of its record, so a count taken
// from inside a step leaves them out.
int QuibParticles::numParticles() const {
    int n = 0;
    for (const BatchRecord& r : records_) n += static_cast<int>(r.particles.size());
    return n;
}

Value QuibParticles::makeState(const Behaviour& behaviour, Image& img) {
    // If the guard returns without make having finished, this default Value is what the caller
    // stores as the particle's state.
    Value state;
    ErrorBoundary::guard("QuibParticles: making a particle", [&] { state = behaviour.make(img); });
    return state;
}

std::shared_ptr<Image> QuibParticles::pictureImage(int pFrame) {
    const std::string sequence = kSequence + std::to_string(pFrame);
    std::shared_ptr<Image> img;
    ErrorBoundary::attempt("QuibParticles: particle picture " + std::to_string(pFrame), [&] {
        // The pool is asked first, so the clip is made and rasterised only when this picture isn't
        // registered yet.
        auto tp = TexturePack::getTexturePack(kPool, sequence);
        if (!tp) {
            DrawnClip mc = DrawnClip::make(kParticleClip);
            if (pFrame < 1 || pFrame > mc.totalFrames()) {
                Trace::line(std::string("QuibParticles: ") + kParticleClip + " has no frame " + std::to_string(pFrame) +
                            " (it has " + std::to_string(mc.totalFrames()) + "); those particles show nothing");
                return;
            }
            // Frame n alone, without a margin round it.
            tp = TexturePack::createFromMovieClip(mc, kPool, sequence, nullptr, pFrame, pFrame, std::nullopt, 0);
        }
        img = tp->getImage(false, 0);
    });
    // Reached with no image when the clip lacks the frame or the attempt ended early. The empty
    // image keeps the result non-null, so the kind still runs and completes, drawing nothing.
    if (!img) {
        img = std::make_shared<Image>(Texture::empty(0, 0));
        img->setName(std::string(kPool) + "_" + sequence);
    }
    img->setTouchable(false);
    return img;
}

void QuibParticles::addParticles(int pFrame, const BehaviourPtr& behaviour, const Point& origin, int volume,
                                 const std::string& blendMode) {
    if (!behaviour || !behaviour->make || !behaviour->step) {
        Trace::line("QuibParticles '" + name() + "': particles of picture " + std::to_string(pFrame) +
                    " without a behaviour; nothing added");
        return;
    }
    if (volume > kMaxVolume) {
        Trace::line("QuibParticles '" + name() + "': " + std::to_string(volume) + " particles in one call cut to " +
                    std::to_string(kMaxVolume));
        volume = kMaxVolume;
    }
    // A negative volume counts as 0. A new kind with volume 0 still gets a record and a batch,
    // which the next advanceFrame removes.
    volume = std::max(volume, 0);
    const auto hold = self();  // a behaviour may let go of the layer while it runs

    // The record is looked up by its batch after every behaviour call: a behaviour may add
    // particles itself, which can move the records.
    auto recordOf = [this](const QuadBatch* batch) -> BatchRecord* {
        for (BatchRecord& r : records_)
            if (r.batch.get() == batch) return &r;
        return nullptr;
    };

    for (const BatchRecord& r : records_) {
        // Both picture and behaviour have to match. The blend mode isn't compared: a kind keeps
        // the one it was first added with, and the argument is ignored.
        if (r.pFrame != pFrame || r.behaviour != behaviour) continue;
        // The same kind: its own image and blend mode, new particles from the origin.
        const auto img = r.img;
        // Image and batch are copied out because a make call may grow records_ and leave r
        // dangling. The loop returns after this kind, so its iterators aren't used again.
        const auto batch = r.batch;
        img->setPosition(origin.x, origin.y);
        for (int i = 0; i < volume; ++i) {
            Value state = makeState(*behaviour, *img);
            BatchRecord* rec = recordOf(batch.get());
            if (!rec) return;  // the layer was disposed meanwhile
            // Only the state is stored here; the particle gets its quad in the batch at the next
            // advanceFrame.
            rec->particles.push_back(std::move(state));
        }
        return;
    }

    auto batch = std::make_shared<QuadBatch>();
    addChild(batch);
    auto img = pictureImage(pFrame);
    img->setPosition(origin.x, origin.y);
    BatchRecord record;
    record.behaviour = behaviour;
    record.img = img;
    record.blendMode = blendMode;
    record.pFrame = pFrame;
    record.batch = batch;
    // Stored before any make call, so a behaviour that adds its own kind from within make finds
    // this record instead of creating a second one.
    records_.push_back(std::move(record));
    if (!BlendModes::find(blendMode)) (void)BlendModes::byName(blendMode);  // traces the unknown name once here
    const BlendModes::Id blend = blendOf(blendMode);
    for (int i = 0; i < volume; ++i) {
        Value state = makeState(*behaviour, *img);
        BatchRecord* rec = recordOf(batch.get());
        if (!rec) return;
        rec->particles.push_back(std::move(state));
    }
    // These quads all copy the image as the last make call left it. The next advanceFrame replaces
    // them with one quad per surviving state.
    for (int i = 0; i < volume; ++i) batch->addImage(*img, 1, nullptr, blend);
    // One listener drives all kinds, so it is added only when none is running, and not when a make
    // call has disposed the layer.
    if (!running() && !isDisposed()) startFrames();
}

void QuibParticles::advanceFrame() {
    if (records_.empty()) return;
    const auto hold = self();
    for (std::size_t i = 0; i < records_.size();) {
        const BehaviourPtr behaviour = records_[i].behaviour;
        const auto img = records_[i].img;
        const auto batch = records_[i].batch;
        const BlendModes::Id blend = blendOf(records_[i].blendMode);
        // The states are moved out so that particles added by a step go into the record's own list
        // and can't invalidate this loop. The clear that follows makes the moved-from list
        // certainly empty.
        std::vector<Value> current = std::move(records_[i].particles);
        records_[i].particles.clear();

        batch->reset();
        std::vector<Value> alive;
        alive.reserve(current.size());
        for (Value& state : current) {
            // Starts false, so a step that ends without an answer counts as a death.
            bool lives = false;
            ErrorBoundary::guard("QuibParticles: moving a particle", [&] { lives = behaviour->step(*img, state); });
            if (!lives) continue;
            // Has to follow the step directly: the image is shared, and the next particle's step
            // will pose it anew.
            batch->addImage(*img, 1, nullptr, blend);
            alive.push_back(std::move(state));
        }

        // Behaviours may have added records (at the end) or disposed the layer.
        if (i >= records_.size() || records_[i].batch != batch) return;
        BatchRecord& rec = records_[i];
        // Particles a behaviour added to this kind during the pass come after the survivors.
        for (Value& added : rec.particles) alive.push_back(std::move(added));
        // With 5 particles, 2 deaths and 1 added during the pass, the record ends with 4 states: 3
        // survivors, then the new one, which has no quad until the next frame.
        rec.particles = std::move(alive);
        if (!rec.particles.empty()) {
            ++i;
            continue;
        }
        // Nothing of the kind lived: it goes now, and the next batch takes its place in this pass.
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
        removeChild(batch.get(), true);
        img->dispose();
    }
    if (!records_.empty() || !running()) return;
    // Stopping and deleting the pool come before the event, so a COMPLETE listener can add
    // particles again: they start a new frame listener and their pictures aren't deleted under
    // them.
    stopFrames();
    TexturePack::deleteTexturePack(kPool);
    dispatchEventWith(std::string(Event::COMPLETE));
}

void QuibParticles::startFrames() {
    // The listener lives in the layer's own listener table, so it can never run after the layer.
    frameListener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { advanceFrame(); });
}

void QuibParticles::stopFrames() {
    // Id 0 stands for no listener, which makes a repeated stop harmless.
    if (frameListener_ != 0) removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

void QuibParticles::dispose() {
    stopFrames();
    // Emptying records_ first means that a behaviour still running finds its record gone and its
    // caller returns. The images aren't children of the layer, so they are disposed here; the
    // batches are children and are left to Sprite::dispose.
    const auto records = std::move(records_);
    records_.clear();
    for (const BatchRecord& r : records)
        if (r.img) r.img->dispose();
    Sprite::dispose();
}

}  // namespace gld
