#pragma once
#include <memory>
#include <vector>

#include "platform/loop/VirtualClock.h"
#include "platform/skeleton/Armature.h"

namespace gld {

// The clock armatures move on. It reads the virtual clock it is given and, when advanced, moves
// each armature on it by the game time since that armature last moved: an armature joins at the
// present moment, so a gap before it joined never reaches it, and several callers advancing the
// clock in one frame move it once. The game has one (shared(), on the main loop's clock); a
// headless duel may bring its own on a clock of its own. The clock holds what it moves; a disposed
// armature is let go.
class WorldClock {
public:
    // `clock` must outlive this world clock.
    explicit WorldClock(const VirtualClock& clock);
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    // The game's clock, on Loop::main()'s virtual clock.
    static WorldClock& shared();

    // Adding an armature twice keeps one entry (and its time).
    void add(std::shared_ptr<Armature> armature);
    void remove(const Armature* armature);
    bool contains(const Armature* armature) const;
    std::size_t size() const;
    void clear();

    // Moves every armature on the clock up to the virtual clock's present.
    void advanceToNow();
    // Game time (ms) of the last advance.
    double lastAdvancedMs() const { return lastMs_; }
    double nowMs() const { return clock_->nowMs(); }

private:
    struct Entry {
        std::shared_ptr<Armature> armature;
        double lastMs = 0;
    };
    const VirtualClock* clock_;
    std::vector<Entry> entries_;
    double lastMs_ = 0;
    int advancing_ = 0;
};

}  // namespace gld
