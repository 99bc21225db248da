/*
 * Owns the live tweens and moves them all forward by the same step. tweens_ is the list being
 * advanced, and joining_ collects those made while advancing_ is set, so callbacks can create and
 * remove tweens during the loop. Removal only marks a tween done; compact() erases it later,
 * outside the loop. Queries and removals walk both lists, so a tween counts from the moment it is
 * made.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>

#include "platform/base/Trace.h"

namespace gld {

Tweener& Tweener::main() {
    static Tweener tweener;
    return tweener;
}

std::shared_ptr<Tween> Tweener::tween(TweenTarget target, double seconds) {
    auto t = std::make_shared<Tween>(Tween::Key{}, std::move(target), seconds);
    if (advancing_) {
        joining_.push_back(t);
    } else {
        // Time before the next advance is not charged to the new tween: a 0.5 s tween still has
        // its full 0.5 s after that advance. One made in a callback keeps the flag true and is
        // charged from its first advance.
        t->countFirstAdvance_ = false;
        tweens_.push_back(t);
    }
    return t;
}

std::shared_ptr<Tween> Tweener::delayedCall(double seconds, TweenCallback fn) {
    // With no target and no duration, only the delay takes time. An empty target matches no other,
    // so this call is stopped through the returned tween or removeAll().
    auto t = tween(TweenTarget(), 0);
    t->delay(seconds).onComplete(std::move(fn));
    return t;
}

void Tweener::advanceTime(double seconds) {
    if (advancing_) {
        Trace::line("Tweener: advanceTime called from a tween callback is ignored");
        return;
    }
    // Negative and NaN steps count as 0, which still starts tweens that have no delay left.
    if (!(seconds > 0)) seconds = 0;
    struct Advancing {
        Tweener& self;
        explicit Advancing(Tweener& s) : self(s) { self.advancing_ = true; }
        // Done in a destructor so that the flag is cleared and the waiting tweens join even if the
        // loop is left by an exception.
        ~Advancing() {
            self.advancing_ = false;
            for (auto& t : self.joining_) self.tweens_.push_back(std::move(t));
            self.joining_.clear();
        }
    } guard(*this);

    compact();
    // Tweens made during this advance wait in joining_, so the list does not grow under the loop;
    // killed ones stay in place, marked done, until the next compaction.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> t = tweens_[i];  // keeps it alive through its callbacks
        t->advance(seconds, *this);
    }
    compact();
}

// Only running tweens lose properties; a waiting one takes its own when it starts. joining_ needs
// no look, since nothing in it has been advanced yet. If x and alpha are moving and a new tween
// starts on alpha, the old one carries on with x.
void Tweener::takeOver(Tween& starting) {
    if (starting.target_.empty()) return;
    for (const Tween::Track& track : starting.tracks_) {
        if (!track.active) continue;
        for (const auto& other : tweens_) {
            if (other.get() == &starting || other->state_ != Tween::State::Running) continue;
            if (!other->target_.sameObject(starting.target_)) continue;
            if (other->dropProperty(track.property)) other->kill();
        }
    }
}

// Must not run inside the advance loop, where erasing would shift the indexes and skip tweens. A
// caller's own pointer to an erased tween stays valid.
void Tweener::compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->finished(); });
}

template <class F>
void Tweener::forEachLive(F&& f) const {
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& t : *list)
            if (!t->finished()) f(*t);
}

std::size_t Tweener::size() const {
    std::size_t n = 0;
    forEachLive([&](const Tween&) { ++n; });
    return n;
}

bool Tweener::isTweening(const TweenTarget& target) const {
    bool found = false;
    forEachLive([&](const Tween& t) { found = found || t.target_.sameObject(target); });
    return found;
}

bool Tweener::isTweening(const TweenTarget& target, std::string_view property) const {
    bool found = false;
    forEachLive([&](const Tween& t) { found = found || (t.target_.sameObject(target) && t.animates(property)); });
    return found;
}

// Waiting tweens are removed too, unlike in takeOver().
std::size_t Tweener::removeTweens(const TweenTarget& target) {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& t : *list)
            if (!t->finished() && t->target_.sameObject(target)) {
                t->kill();
                ++n;
            }
    if (!advancing_) compact();
    return n;
}

std::size_t Tweener::removeTweens(const TweenTarget& target, std::string_view property) {
    std::size_t n = 0;
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& t : *list) {
            if (t->finished() || !t->target_.sameObject(target) || !t->animates(property)) continue;
            // Counts tweens that lose the property, including those that go on with others.
            ++n;
            if (t->dropProperty(property)) t->kill();
        }
    if (!advancing_) compact();
    return n;
}

void Tweener::removeAll() {
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& t : *list) t->kill();
    if (!advancing_) compact();
}

}  // namespace gld
