/*
 * Builds a self-contained animated sprite that plays itself once it is on a stage. create()
 * chooses the variant and prepares the clip, a listener hands the clip to the stage's juggler on
 * arrival, and a second listener turns the comic variant a little each frame. killMe undoes all of
 * this in reverse and must run while the stage can still be reached.
 */
#include "game/frontend/Eagle.h"

#include <exception>
#include <numbers>

#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace gld {

// Building happens after make_shared, not in the constructor, because build() calls self() to get
// a shared pointer to the eagle.
std::shared_ptr<Eagle> Eagle::create() {
    auto e = std::make_shared<Eagle>();
    e->build();
    return e;
}

Eagle::Eagle() = default;

void Eagle::build() {
    fatKid = false;
    eagleMC = std::string(kClip);
    if (snippets::randomBetween(1, 100) > kWeirdAbove) {
        fatKid = true;
        eagleMC = std::string(kWeirdClip);
        if (auto s = GlobalVars::gameSounds) s->playSound(std::string(kYell));
    }
    try {
        DrawnClip clip = DrawnClip::make(eagleMC);
        // The last frame of a longer clip is left out: 10 frames give the range 1 to 9, while a
        // clip of one frame gives 1 to 1.
        const int last = clip.totalFrames() > 1 ? clip.totalFrames() - 1 : 1;
        eagleAnim = Assets::convertToMovieClip(clip, kPool, kSequence, 1, last);
    } catch (const std::exception& e) {
        Trace::line("eagle " + eagleMC + " not drawn: " + e.what());
        // An empty clip stands in after a failure, so the calls below have an object to work on
        // and the eagle simply shows nothing.
        eagleAnim = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{});
    }
    eagleAnim->setFps(kFps);
    eagleAnim->setLoop(true);
    eagleAnim->play();
    addChild(eagleAnim);
    // The eagle owns its listeners, so capturing a shared pointer in them would make a cycle that
    // keeps it alive for good.
    std::weak_ptr<Eagle> weak = std::static_pointer_cast<Eagle>(self());
    addEventListener(
        Event::ADDED_TO_STAGE,
        [weak](Event&) {
            if (auto e = weak.lock()) e->onStage();
        },
        weak);
    addEventListener(
        Event::ENTER_FRAME,
        [weak](Event&) {
            auto e = weak.lock();
            if (!e || !e->fatKid || !e->eagleAnim) return;
            e->eagleAnim->setRotation(e->eagleAnim->rotation() + kWeirdTurnDegrees * std::numbers::pi / 180.0);
        },
        weak);
}

void Eagle::onStage() {
    // Dropping the listener makes this a one-time step, so the clip is not handed to a juggler
    // again if the eagle is moved to another parent.
    removeEventListeners(Event::ADDED_TO_STAGE);
    if (Stage* s = stage(); s && eagleAnim) s->juggler().add(eagleAnim);
}

void Eagle::killMe() {
    if (killed_) return;
    killed_ = true;
    // Leaving the parent may release the last outside reference, so this one keeps the object
    // alive until the method returns.
    auto hold = self();
    if (eagleAnim) {
        eagleAnim->stop();
        // The juggler is reached through stage(), so this has to come before removeFromParent
        // below.
        if (Stage* s = stage()) s->juggler().remove(eagleAnim.get());
        eagleAnim->removeFromParent(true);
        eagleAnim.reset();
    }
    removeAssets();
    removeEventListeners();
    removeChildren(0, -1, true);
    removeFromParent(true);
}

// The pool is found by a fixed name and not per eagle, so this takes the frames from any other
// eagle still showing. killMe lets go of its own clip first.
void Eagle::removeAssets() { TexturePack::deleteTexturePack(kPool); }

std::vector<std::string> Eagle::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"fatKid", "eagleMC", "frames", "playing"});
    return names;
}

std::optional<Value> Eagle::getField(std::string_view name) const {
    if (name == "fatKid") return Value(fatKid);
    if (name == "eagleMC") return Value(eagleMC);
    if (name == "frames") return Value(static_cast<std::int64_t>(eagleAnim ? eagleAnim->numFrames() : 0));
    if (name == "playing") return Value(eagleAnim && eagleAnim->isPlaying());
    return Sprite::getField(name);
}

}  // namespace gld
