#pragma once
#include <string>
#include <vector>

#include "game/characters/Character.h"

namespace gld {

// A knight riding in a joust: the far-side limbs (which the horse covers), the shield and the cape
// are hidden; it rides at a speed that follows the joust screen's phases, aims its lance at the
// head, the torso or the shield, and plays the result of each tilt. Screens seat it on a horse's
// "saddle" every frame.
class Jouster : public Character {
public:
    // The lance's turn for each aim, in degrees (negative raises the tip of a lance pointing ahead).
    static constexpr double kAimHeadDegrees = -7.8583;
    static constexpr double kAimTorsoDegrees = -2.2964;
    static constexpr double kAimShieldDegrees = 3.4476;
    // The aim's turn in degrees; nothing for another target.
    static std::optional<double> aimDegrees(const std::string& target);

    explicit Jouster(std::shared_ptr<CharacterObject> gObject);

    void allIsReady() override;
    void doSpecialTextures() override;
    void doMainEnterFrame() override;
    // Starts the movement from its first frame on every call, without blending, and sets the face;
    // unlike the base it ignores doNotAnimate and the "Death" hold.
    void animate(const std::string& anim, bool loopMe = true, int eye = 1, int mouth = 1) override;
    void removeSpecials() override;

    // Keeps the joust screen the rider is on (weakly).
    void setLocation(std::weak_ptr<DisplayObject> joustingArena);
    // Plays a tilt's result and, at the end of the movement's first pass, its follow-up: won,
    // "WaitingHorse"; lost, "RidingLostJoust".
    void animateTiltResult(const std::string& anim, bool won);
    // Turns the lance toward aimTarget.
    void aimLance();

    double horseSpeed = 0;
    double horseSpeedMax = 20;
    double backupHorseSpeed = 0;
    std::string aimTarget = "torso";
    int aimTargetPoints = 0;
    std::weak_ptr<DisplayObject> joustingArena;
    // The follow-ups waiting for the end of a pass (true: won), in the order asked.
    const std::vector<bool>& pendingFollowUps() const { return followUps_; }

    std::string className() const override { return "Jouster"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

protected:
    void constructed() override;

private:
    void passCompleted();
    std::vector<bool> followUps_;
    EventDispatcher::ListenerId passListener_ = 0;
};

}  // namespace gld
