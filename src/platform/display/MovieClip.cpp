/*
 * Plays a list of timed textures through the base Image by keeping a clock, currentTime_, beside
 * the index of the frame on show. advanceTime() moves the clock, walks the index forward until the
 * two agree, and passes a new texture to the Image only when the index has changed. Each frame
 * stores its start as the sum of the durations before it, so a change to a duration or to the list
 * must be followed by updateStartTimes() before those starts are used.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Trace.h"

namespace gld {
namespace {
// Seconds by which the clock may fall short of a boundary and still count as having reached it.
// Five steps of 1/60 may add up to a hair under 1/12, and without this the frame would stay for a
// sixth tick.
constexpr double kTolerance = 1e-9;
}

// The base is initialised before the body runs, so front() is read while the list is still whole;
// the loop below then moves the textures out.
MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()) {
    // Written as a negation so that NaN, which fails every comparison, is replaced too.
    if (!(fps > 0) || !std::isfinite(fps)) {
        Trace::line("MovieClip: frame rate " + std::to_string(fps) + " is not above 0, using 12");
        fps = 12;
    }
    fps_ = fps;
    for (auto& t : textures) frames_.push_back({std::move(t), 1.0 / fps_, 0});
    updateStartTimes();
}

void MovieClip::updateStartTimes() {
    double t = 0;
    for (Frame& f : frames_) {
        f.start = t;
        t += f.duration;
    }
}

double MovieClip::totalTime() const { return frames_.empty() ? 0.0 : frames_.back().start + frames_.back().duration; }

double MovieClip::frameEnd(int frame) const {
    const Frame& f = frames_[static_cast<std::size_t>(frame)];
    return f.start + f.duration;
}

void MovieClip::showCurrentFrame() {
    if (validIndex(currentFrame_)) setTexture(frames_[static_cast<std::size_t>(currentFrame_)].texture);
}

void MovieClip::addFrame(std::shared_ptr<Texture> texture, double duration) {
    addFrameAt(numFrames(), std::move(texture), duration);
}

void MovieClip::addFrameAt(int index, std::shared_ptr<Texture> texture, double duration) {
    if (index < 0 || index > numFrames()) {
        Trace::line("MovieClip: frame index " + std::to_string(index) + " out of range");
        return;
    }
    // The default of -1 ends up here, as do NaN and infinity. Zero is kept as a real duration.
    if (!(duration >= 0) || !std::isfinite(duration)) duration = 1.0 / fps_;
    const bool wasEmpty = frames_.empty();
    frames_.insert(frames_.begin() + index, Frame{std::move(texture), duration, 0});
    updateStartTimes();
    if (wasEmpty) {
        showCurrentFrame();
        readjustSize();
    }
}

void MovieClip::removeFrameAt(int index) {
    if (!validIndex(index)) {
        Trace::line("MovieClip: frame index " + std::to_string(index) + " out of range");
        return;
    }
    frames_.erase(frames_.begin() + index);
    updateStartTimes();
    if (frames_.empty()) {
        currentFrame_ = 0;
        currentTime_ = 0;
        setTexture(nullptr);
        return;
    }
    // Keeps the index inside the shorter list: with frame 3 of four showing, removing a frame
    // leaves 0..2 and selects 2. The clock also goes back to the start of the selected frame.
    setCurrentFrame(std::min(currentFrame_, numFrames() - 1));
}

std::shared_ptr<Texture> MovieClip::getFrameTexture(int index) const {
    return validIndex(index) ? frames_[static_cast<std::size_t>(index)].texture : nullptr;
}

void MovieClip::setFrameTexture(int index, std::shared_ptr<Texture> texture) {
    if (!validIndex(index)) return;
    frames_[static_cast<std::size_t>(index)].texture = std::move(texture);
    if (index == currentFrame_) showCurrentFrame();
}

double MovieClip::getFrameDuration(int index) const {
    return validIndex(index) ? frames_[static_cast<std::size_t>(index)].duration : 0.0;
}

void MovieClip::setFrameDuration(int index, double duration) {
    if (!validIndex(index) || !(duration >= 0) || !std::isfinite(duration)) return;
    frames_[static_cast<std::size_t>(index)].duration = duration;
    updateStartTimes();
}

void MovieClip::setCurrentFrame(int frame) {
    if (frames_.empty()) return;
    if (!validIndex(frame)) {
        Trace::line("MovieClip: frame " + std::to_string(frame) + " out of 0.." + std::to_string(numFrames() - 1));
        frame = std::clamp(frame, 0, numFrames() - 1);
    }
    currentFrame_ = frame;
    // The clock must move with the index, or the next advanceTime() would walk on from the old
    // time.
    currentTime_ = frames_[static_cast<std::size_t>(frame)].start;
    showCurrentFrame();
}

void MovieClip::setFps(double fps) {
    if (!(fps > 0) || !std::isfinite(fps)) {
        Trace::line("MovieClip: frame rate " + std::to_string(fps) + " is not above 0, kept " + std::to_string(fps_));
        return;
    }
    // Scaling the clock and the durations alike keeps the position within the frame. Going from 12
    // to 24 gives a factor of 0.5, so a clock at 0.125 in a frame of 1/12 moves to 0.0625 in one
    // of 1/24, still halfway through the second frame.
    const double factor = fps_ / fps;
    fps_ = fps;
    currentTime_ *= factor;
    for (Frame& f : frames_) f.duration *= factor;
    updateStartTimes();
}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

bool MovieClip::isPlaying() const { return playing_ && !isComplete(); }

bool MovieClip::isComplete() const { return !loop_ && !frames_.empty() && currentTime_ + kTolerance >= totalTime(); }

void MovieClip::advanceTime(double passedSeconds) {
    if (!playing_ || frames_.empty() || !(passedSeconds > 0) || !std::isfinite(passedSeconds)) return;
    const double total = totalTime();
    const int last = numFrames() - 1;
    const int before = currentFrame_;
    if (!(total > kTolerance)) {
        // Frames of no time: a clip that does not loop is done at once.
        currentFrame_ = last;
        currentTime_ = total;
        if (before != currentFrame_) showCurrentFrame();
        return;
    }
    if (!loop_ && currentTime_ + kTolerance >= total) return;  // already complete

    currentTime_ += passedSeconds;
    bool completed = false;
    // The remainder drops whole rounds, so a long step costs no more than one pass over the
    // frames. With three frames at 12 a second (total 0.25), a clock at 0.2 advanced by 0.1
    // reaches 0.3 and wraps to 0.05. The index restarts at 0 because the walk below only goes
    // forward.
    if (loop_ && currentTime_ + kTolerance >= total) {
        currentTime_ = std::fmod(currentTime_, total);
        // A remainder just under the total is really the start of a round; left alone, it would
        // make the walk run to the last frame.
        if (total - currentTime_ <= kTolerance) currentTime_ = 0;
        currentFrame_ = 0;
    } else if (!loop_ && currentTime_ + kTolerance >= total) {
        currentTime_ = total;
        currentFrame_ = last;
        completed = true;
    }
    while (!completed && currentFrame_ < last && currentTime_ + kTolerance >= frameEnd(currentFrame_)) ++currentFrame_;

    if (currentFrame_ != before) showCurrentFrame();
    // Sent last, when the clock, index and texture are already final for the listener. The
    // completeness check above keeps later ticks from sending it again.
    if (completed) dispatchEventWith(std::string(Event::COMPLETE));
}

bool MovieClip::setProperty(std::string_view name, double value) {
    if (name == "currentFrame") {
        if (!std::isfinite(value)) return true;
        // Clamping first keeps the cast to int defined for huge values, while one step outside the
        // range is still left for setCurrentFrame() to trace. With five frames, 1e12 becomes 5 and
        // then frame 4; 2.9 becomes 2.
        setCurrentFrame(static_cast<int>(std::clamp(value, -1.0, static_cast<double>(numFrames()))));
        return true;
    }
    if (name == "fps") {
        setFps(value);
        return true;
    }
    return Image::setProperty(name, value);
}

std::optional<double> MovieClip::getProperty(std::string_view name) const {
    if (name == "currentFrame") return static_cast<double>(currentFrame_);
    if (name == "fps") return fps_;
    return Image::getProperty(name);
}

std::vector<std::string> MovieClip::propertyNames() const {
    auto names = Image::propertyNames();
    names.emplace_back("currentFrame");
    names.emplace_back("fps");
    return names;
}

void MovieClip::dispose() {
    frames_.clear();
    currentFrame_ = 0;
    currentTime_ = 0;
    Image::dispose();
}

}  // namespace gld
