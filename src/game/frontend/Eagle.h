#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace gld {

// The splash screen's eagle: a looping wing-beat animation at 10 frames a second on the stage's
// animation clock. One eagle in twenty is the comic one, carrying a yelling fat kid, whose
// picture turns slowly (-0.2 degrees a display frame) all the way. The caller places it and adds
// it to a screen; its frames live in the pool "eagle", which goes with the eagle.
class Eagle : public Sprite {
public:
    static constexpr std::string_view kPool = "eagle";
    static constexpr std::string_view kSequence = "eagle";
    static constexpr std::string_view kClip = "EagleMC";
    static constexpr std::string_view kWeirdClip = "EagleWeirdMC";
    static constexpr std::string_view kYell = "fatKidYell";
    static constexpr double kFps = 10;
    static constexpr double kWeirdTurnDegrees = -0.2;
    // A draw from 1 to 100 above this gives the comic eagle.
    static constexpr int kWeirdAbove = 95;

    // Draws which eagle it is (one draw of the rules' chance) and makes its animation; the
    // animation starts once the eagle reaches the stage.
    static std::shared_ptr<Eagle> create();
    Eagle();

    // Stops and frees the animation and the pool, drops the listeners and leaves its parent.
    // A second call does nothing.
    void killMe();
    void removeAssets();

    bool fatKid = false;
    std::string eagleMC;
    std::shared_ptr<MovieClip> eagleAnim;

    std::string className() const override { return "Eagle"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void build();
    void onStage();
    bool killed_ = false;
};

}  // namespace gld
