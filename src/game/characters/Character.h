#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/characters/CharacterFigure.h"
#include "game/characters/FigureClock.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/loop/Loop.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/WorldClock.h"
#include "platform/values/Value.h"

namespace gld {

class CharacterObject;

// The drawn figure of one knight's record: a display object holding the skeletal armature
// "anims/characterAnims", dressed from the record (skin and hair colours, hairstyle, beard, face
// features, weapon and seven kinds of armour), with faces, named movements, armour visibility,
// broken pieces thrown off, a jump arc and the weapon the current screen calls for.
//
// A figure is built when it first arrives on the stage, not when it is made; until then its
// operations do nothing. The screen that makes it positions it and destroys it with killMe.
// Figures are made with make<T>(record), so that a subclass can take the record's back-reference
// as it is constructed (constructed()).
//
// The figure moves on the WorldClock it is handed (the game's shared clock unless told otherwise;
// a headless duel brings its own), and advances that clock every display frame. While
// GlobalVars::gamePaused is set the per-frame hook doMainEnterFrame is skipped.
//
// Subclasses (the arena fighter Zuvuze, Jouster, JousterShadow, Archer) fill in the hooks
// allIsReady, doMainEnterFrame, doSpecialTextures and removeSpecials; the jouster also replaces
// animate.
class Character : public Sprite, public CharacterFigure {
public:
    // The 34 part names, in the order showAllBones switches them.
    static const std::array<std::string_view, 34>& partNames();
    // The weapon-number offset of a weapon kind in hand ("sword" 0, "axe" 10, "club" 20, "bow" 30,
    // "lance" 40); nothing for another kind.
    static std::optional<int> weaponOffset(std::string_view kind);
    static constexpr std::string_view kArmatureName = "anims/characterAnims";
    static constexpr std::string_view kThrowFailTrace = "*** COULDNT DESTROY ARMOUR , COULDNT FIND BONE";
    static constexpr std::uint32_t kFireTint = 0xFF9900;
    static constexpr std::uint32_t kIceTint = 0x33CCFF;

    // Makes a figure of class T for the record and runs what construction does for every figure.
    template <class T, class... Args>
    static std::shared_ptr<T> make(std::shared_ptr<CharacterObject> record, Args&&... args) {
        auto f = std::make_shared<T>(std::move(record), std::forward<Args>(args)...);
        static_cast<Character&>(*f).constructed();
        return f;
    }

    // Keeps the record; everything else waits for the arrival on the stage.
    explicit Character(std::shared_ptr<CharacterObject> gObject);
    ~Character() override;

    // ---- The clock the figure moves on ----
    // Null: the game's shared clock. Set before the arrival (a later change moves the armature).
    void setWorldClock(std::shared_ptr<WorldClock> clock);
    WorldClock& worldClock() const;

    // ---- Hooks ----
    // The last step of the arrival.
    virtual void allIsReady() {}
    // Every display frame while the game is not paused.
    virtual void doMainEnterFrame() {}
    // During skinning, once the parts are set.
    virtual void doSpecialTextures() {}
    // During destruction, so that subclasses drop their own references.
    virtual void removeSpecials() {}

    // ---- Movements and face ----
    void pauseAnim();
    void playAnim();
    // Starts a named movement (not restarted when it is the current one) and sets the face. Any
    // non-zero loop means true. Ignored without an armature, while doNotAnimate holds a living
    // record's pose, and on a dead record showing "Death".
    void animate(const std::string& anim, bool loopMe = true, int eye = 1, int mouth = 1) override;
    void changeEyes(int eye = 1);
    void changeMouth(int mouth = 1);

    // ---- Dressing ----
    void skinCharacter() override;
    void colorize(std::uint32_t skinColor, std::uint32_t hairColor);
    // Tints one image (nothing for none).
    static void changeColor(Image* boneImage, std::uint32_t newColor);
    void checkDamagedArmour();
    void showAllBones(bool show);
    // The bone of a part, or null for a name outside the table (or before the arrival).
    Bone* retrieveBone(std::string_view texBone) const;
    void showBone(const std::string& texBone, bool show) override;
    // What the screens ask through CharacterFigure: the figure itself, its part switch and speed.
    std::shared_ptr<DisplayObject> displayObject() override { return self(); }
    void setAnimSpeed(double speed) override { animSpeed = speed; }
    // Gives the part image number textureNum of the list texType, tinted with texColor unless 0.
    void changeTexture(std::string_view texBone, std::string_view texType, int textureNum, std::uint32_t texColor = 0);
    // The texture name the part shows now ("" for none).
    std::string partTexture(std::string_view texBone) const;

    // ---- Places ----
    // The part's bone origin in parentMC's coordinates; nothing before the arrival, for an
    // unknown part or for a space in another display tree.
    std::optional<Point> getBonePoint(std::string_view texBone, const DisplayObject* parentMC) const;

    // ---- Jumps, weapons, broken armour, destruction ----
    void initJump(int xVel, int yVel, double rotateSpeed = 0, bool pushed = false);
    // A weapon kind ("sword", "axe", "club", "bow", "lance") or "backup".
    void switchWeapon(const std::string& wType);
    void throwBone(const std::string& boneName, const std::string& boneLoc, bool isVisible = true) override;
    // Destroys the figure; a second call does nothing.
    void killMe() override;

    // The record's myCharacter becomes this figure (the one it pointed to before gets it back when
    // this figure is destroyed, while that one lives).
    void takeBackReference();

    // ---- State ----
    const std::shared_ptr<CharacterObject>& characterObject() const { return characterObject_; }
    const std::shared_ptr<Armature>& armature() const { return armature_; }
    const std::shared_ptr<Sprite>& armatureClip() const;
    bool arrived() const { return arrived_; }
    bool killed() const { return killed_; }
    // The current movement ("" without an armature).
    std::string currentMovement() const;
    int currentEyes() const { return eyes_; }
    int currentMouth() const { return mouth_; }
    bool jumpRunning() const { return jumpRunning_; }

    double animSpeed = 1;
    double defaultAnimSpeed = 1;
    bool isHuman = true;
    bool doNotAnimate = false;
    std::string defaultPose = "Standing";
    bool jumping = false;
    int xVel = 0;
    int yVel = 0;
    double rotateSpeed = 0;
    double gravity = 1;
    int yFloor = 540;
    // The one-shot timer a subclass keeps pending; destruction cancels it.
    TimerId t1 = 0;
    // Timers of the figure, cancelled by destruction.
    TimerOwner timers;

    std::string className() const override { return "Character"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

protected:
    // Runs once the figure is owned (make<T>); the base does nothing. Jouster, JousterShadow and
    // Archer take the back-reference here while the game is paused; the fighter always does.
    virtual void constructed() {}
    // Starts a movement on the armature (shared by animate and its variants).
    void startMovement(const std::string& anim, Armature::Transition transition, bool loopMe);
    // changeTexture with an optional tint (skinning tints black too; no tint leaves the picture's
    // own colours).
    void setPart(std::string_view texBone, std::string_view texType, int textureNum, std::optional<std::uint32_t> tint);
    // The arrival on the stage (once).
    void arrive();
    void enterFrame();
    void jumpFrame();

private:
    std::shared_ptr<CharacterObject> characterObject_;
    std::shared_ptr<Armature> armature_;
    FigureClock clock_;
    // The figure the record pointed to before this one took the back-reference.
    std::weak_ptr<CharacterFigure> previousFigure_;
    std::array<std::string, 34> textures_;
    bool arrived_ = false;
    bool killed_ = false;
    bool jumpRunning_ = false;
    int eyes_ = 1;
    int mouth_ = 1;
    EventDispatcher::ListenerId frameListener_ = 0;
    EventDispatcher::ListenerId jumpListener_ = 0;
    EventDispatcher::ListenerId stageListener_ = 0;
};

}  // namespace gld
