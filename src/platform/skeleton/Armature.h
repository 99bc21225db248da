#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/IAnimatable.h"
#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/ArmatureData.h"
#include "platform/skeleton/Bone.h"

namespace gld {

// A live armature: bones posed by named movements, shown by its display (a Sprite holding one
// slot per bone, sorted by the bones' places in the drawing order). It moves only when advanced,
// by the clock it is on (WorldClock) or by the armature holding it.
//
// Movements: play() starts one from its first frame, blending in from the current pose over its
// own transition time (or at once); a looping movement starts over after its last frame and tells
// each completed pass with the event LOOP_COMPLETE, one that does not loop holds its last frame and
// tells COMPLETE once. Both events are sent on the display (data: the movement's name), so a
// listener goes with the display it listens on.
class Armature : public IAnimatable {
public:
    static constexpr std::string_view LOOP_COMPLETE = "loopComplete";
    static constexpr std::string_view COMPLETE = "complete";
    enum class Transition { Own, None };

    // The picture of a texture (null when there is none), and the data of a sub-armature by name.
    using PictureSource = std::function<std::shared_ptr<Image>(std::string_view texture)>;
    using ArmatureLookup = std::function<std::shared_ptr<const ArmatureData>(std::string_view armature)>;

    // Builds an armature and its sub-armatures in their setup pose, each bone showing its picture.
    // Null when a sub-armature cannot be found or nests deeper than the reader allows.
    static std::shared_ptr<Armature> build(std::shared_ptr<const ArmatureData> data, const PictureSource& pictures,
                                           const ArmatureLookup& armatures);

    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;
    ~Armature() override;

    const std::string& name() const { return data_->name; }
    const ArmatureData& data() const { return *data_; }
    const std::shared_ptr<Sprite>& display() const { return display_; }

    // Null for a name the armature does not hold.
    Bone* bone(std::string_view name) const;
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    bool hasMovement(std::string_view name) const { return data_->movement(name) != nullptr; }

    // Starts the movement from its first frame (also when it is the current one). `loop` unset:
    // the movement's own default. False, and nothing changes, for a movement the armature lacks.
    bool play(std::string_view movement, Transition transition = Transition::Own, std::optional<bool> loop = {});
    // The current movement's name ("" before the first).
    const std::string& currentMovement() const;
    // A movement played once has reached its last frame.
    bool isComplete() const { return complete_; }
    bool isLooping() const { return loop_; }
    // Seconds into the current pass of the current movement.
    double movementTime() const { return time_; }
    // Stop keeps the pose and the place in the movement; resume goes on from there.
    void stop() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_ && movement_ != nullptr; }
    // Playback speed, a factor on the time the armature is advanced by (not below 0).
    double speed() const { return speed_; }
    void setSpeed(double speed);
    // With blending off every movement starts at once, whatever its transition time.
    bool blending() const { return blending_; }
    void setBlending(bool b) { blending_ = b; }

    // Sorts the slots by the bones' places (stable: equal places keep the file's order). Called
    // by the armature itself when a movement or a draw-order key changes the places.
    void updateDrawOrder();

    // The bounds of the pictures shown now, in `space` (null: the top of the display's tree);
    // hidden bones and pictures add nothing. Known without any renderer.
    Rectangle bounds(const DisplayObject* space) const;

    void advanceTime(double passedSeconds) override;
    bool animationFinished() const override { return disposed_; }
    // Takes the display out of its parent and disposes it, with every picture and sub-armature.
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    friend class Bone;
    struct Pose {
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    explicit Armature(std::shared_ptr<const ArmatureData> data);
    static std::shared_ptr<Armature> buildAt(std::shared_ptr<const ArmatureData> data, const PictureSource& pictures,
                                             const ArmatureLookup& armatures, int depth);
    void markPoseDirty() { poseDirty_ = true; }
    void samplePose();
    void applyPose();
    void applyDrawOrder();
    void collectBounds(const DisplayObject* space, Rectangle& out, bool& any) const;

    std::shared_ptr<const ArmatureData> data_;
    std::shared_ptr<Sprite> display_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<Pose> pose_, from_;
    const MovementData* movement_ = nullptr;
    double time_ = 0;
    double blendTime_ = 0, blendLength_ = 0;
    int drawKey_ = -1;
    double speed_ = 1;
    bool loop_ = true, playing_ = false, complete_ = false, blending_ = true;
    bool poseDirty_ = true, disposed_ = false;
};

}  // namespace gld
