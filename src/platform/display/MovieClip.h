#pragma once
#include <memory>
#include <vector>

#include "platform/display/IAnimatable.h"
#include "platform/display/Image.h"

namespace gld {

// An image that shows a run of textures, one after the other, at a frame rate. It moves on only
// when its juggler advances it (add it to one), so its timing follows the game's clock. Frames
// are counted from 0. A looping clip starts over after its last frame; one that does not loop
// stays on its last frame and sends "complete" once when it gets there.
//
// A frame starts exactly when its start time is reached (12 frames a second on a 60 Hz clock:
// one frame every 5 ticks); a tiny tolerance keeps summed frame times from drifting past that.
class MovieClip : public Image, public IAnimatable {
public:
    // A clip without frames draws nothing and never moves. A rate that is not above 0 is traced
    // and replaced by 12.
    explicit MovieClip(std::vector<std::shared_ptr<Texture>> textures, double fps = 12);

    // duration < 0: the clip's frame time (1 / fps).
    void addFrame(std::shared_ptr<Texture> texture, double duration = -1);
    void addFrameAt(int index, std::shared_ptr<Texture> texture, double duration = -1);
    void removeFrameAt(int index);
    std::shared_ptr<Texture> getFrameTexture(int index) const;
    void setFrameTexture(int index, std::shared_ptr<Texture> texture);
    double getFrameDuration(int index) const;
    void setFrameDuration(int index, double duration);

    int numFrames() const { return static_cast<int>(frames_.size()); }
    double totalTime() const;
    double currentTime() const { return currentTime_; }
    int currentFrame() const { return currentFrame_; }
    // Jumps to a frame (clamped to the clip, with a trace line when out of it).
    void setCurrentFrame(int frame);
    // Changing the rate rescales every frame's duration and the current time.
    double fps() const { return fps_; }
    void setFps(double fps);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    // Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const;
    bool isComplete() const;

    void advanceTime(double passedSeconds) override;
    bool animationFinished() const override { return isDisposed(); }

    bool setProperty(std::string_view name, double value) override;  // adds "currentFrame", "fps"
    std::optional<double> getProperty(std::string_view name) const override;
    std::vector<std::string> propertyNames() const override;
    void dispose() override;
    std::string className() const override { return "MovieClip"; }

private:
    struct Frame {
        std::shared_ptr<Texture> texture;
        double duration;
        double start;
    };
    void updateStartTimes();
    double frameEnd(int frame) const;
    void showCurrentFrame();
    bool validIndex(int i) const { return i >= 0 && i < numFrames(); }

    std::vector<Frame> frames_;
    double fps_ = 12;
    double currentTime_ = 0;
    int currentFrame_ = 0;
    bool loop_ = true;
    bool playing_ = true;
};

}  // namespace gld
