/*
 * Builds, dresses, moves and destroys the skeletal figure that shows a CharacterObject.
 * Construction only keeps the record and waits for the stage; arrive() then builds the armature,
 * dresses it, starts the default pose and joins the clock, after which enterFrame() runs every
 * display frame. All dressing goes through setPart(), which finds a bone by way of kParts, swaps
 * its picture and notes the texture name, and checkDamagedArmour() then decides which armour is
 * visible. An empty armature_ marks a figure that has not arrived, could not be built or was
 * killed, and most operations test it first. killMe() undoes all of this and hands the record's
 * back-reference on.
 */
#include "game/characters/Character.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/characters/BattleTypes.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/characters/WeaponSwitch.h"
#include "game/core/ScreenNames.h"
#include "game/core/GlobalVars.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/BounceSprite.h"
#include "game/toolkit/PartTextures.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/render/BlendMode.h"

namespace gld {
namespace {

// Where a part's picture sits: the top-level bone holding it and, inside that bone's
// sub-armature, the bone carrying the picture ("" for a picture on the top-level bone itself).
struct PartPlace {
    std::string_view part, holder, bone;
};

// A row's position is also the index of its texture name in textures_ and its place in
// partNames(), so the three sizes of 34 must change together. Parts may share a holder: "torso"
// and "breastplate" are two bones inside the sub-armature of the "torso" bone.
constexpr std::array<PartPlace, 34> kParts = {{
    {"head", "head", "bareskin"},
    {"hair", "head", "hair"},
    {"facehair", "head", "facehair"},
    {"features", "head", "features"},
    {"mouth", "head", "mouth"},
    {"eyes", "head", "eyes"},
    {"torso", "torso", "bareskin"},
    {"groin", "groin", "bareskin"},
    {"Lupperarm", "Lupperarm", "bareskin"},
    {"Rupperarm", "Rupperarm", "bareskin"},
    {"Llowerarm", "Llowerarm", "bareskin"},
    {"Rlowerarm", "Rlowerarm", "bareskin"},
    {"Lupperleg", "Lupperleg", "bareskin"},
    {"Rupperleg", "Rupperleg", "bareskin"},
    {"Llowerleg", "Llowerleg", "bareskin"},
    {"Rlowerleg", "Rlowerleg", "bareskin"},
    {"Lfoot", "Lfoot", "bareskin"},
    {"Rfoot", "Rfoot", "bareskin"},
    {"weapon", "weapon", ""},
    {"helmet", "head", "helmet"},
    {"breastplate", "torso", "breastplate"},
    {"belt", "groin", "belt"},
    {"Lboot", "Lfoot", "boot"},
    {"Rboot", "Rfoot", "boot"},
    {"Lgauntlet", "Llowerarm", "gauntlet"},
    {"Rgauntlet", "Rlowerarm", "gauntlet"},
    {"Lgreaves", "Lupperleg", "greaves"},
    {"Rgreaves", "Rupperleg", "greaves"},
    {"Lshinguard", "Llowerleg", "shinguard"},
    {"Rshinguard", "Rlowerleg", "shinguard"},
    {"Lshoulderguard", "Lupperarm", "shoulderguard"},
    {"Rshoulderguard", "Rupperarm", "shoulderguard"},
    {"shield", "shield", ""},
    {"cape", "cape", ""},
}};

// The bare-skin parts that take the skin colour ("groin" keeps its own colours).
constexpr std::array<std::string_view, 12> kSkinParts = {"head",      "torso",     "Lupperarm", "Rupperarm",
                                                         "Llowerarm", "Rlowerarm", "Lupperleg", "Rupperleg",
                                                         "Llowerleg", "Rlowerleg", "Lfoot",     "Rfoot"};

std::optional<std::size_t> partIndex(std::string_view part) {
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        if (kParts[i].part == part) return i;
    }
    return std::nullopt;
}

// Item numbers that skinCharacter looks for among the record's equipped items: the first in the
// "battle" list, the second in "entourage".
constexpr int kRainbowComb = 310;
constexpr int kGladiator = 12;

}  // namespace

const std::array<std::string_view, 34>& Character::partNames() {
    // Built from kParts on the first call and kept, so the returned reference stays valid and the
    // order cannot drift from the table.
    static const std::array<std::string_view, 34> names = [] {
        std::array<std::string_view, 34> n{};
        for (std::size_t i = 0; i < kParts.size(); ++i) n[i] = kParts[i].part;
        return n;
    }();
    return names;
}

std::optional<int> Character::weaponOffset(std::string_view kind) {
    if (kind == "sword") return 0;
    if (kind == "axe") return 10;
    if (kind == "club") return 20;
    if (kind == "bow") return 30;
    if (kind == "lance") return 40;
    return std::nullopt;
}

Character::Character(std::shared_ptr<CharacterObject> gObject) : characterObject_(std::move(gObject)) {
    // The id is kept so that arrive() can remove this listener: the figure is built on its first
    // arrival only, even if it later leaves the stage and comes back.
    stageListener_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { arrive(); });
}

Character::~Character() {
    // A figure dropped without killMe still leaves the clock, so the clock lets its armature go.
    if (armature_) worldClock().remove(armature_.get());
}

void Character::setWorldClock(std::shared_ptr<WorldClock> clock) {
    // The armature is handed over only between arrival and destruction. Before that a null goes
    // with the clock, and arrive() adds the armature to whichever clock is set by then.
    clock_.set(std::move(clock), arrived_ && !killed_ ? armature_ : nullptr);
}

WorldClock& Character::worldClock() const { return clock_.get(); }

const std::shared_ptr<Sprite>& Character::armatureClip() const {
    // The function returns a reference, so the empty case needs a pointer that outlives the call.
    static const std::shared_ptr<Sprite> none;
    return armature_ ? armature_->display() : none;
}

std::string Character::currentMovement() const { return armature_ ? armature_->currentMovement() : std::string(); }

void Character::takeBackReference() {
    if (!characterObject_) return;
    auto current = characterObject_->myCharacter.lock();
    // Leaving early when the record already points here keeps previousFigure_ from being
    // overwritten with this very figure, which would lose the one to restore. The cast gives the
    // address of the CharacterFigure base, which is what the record's pointer holds.
    if (current.get() == static_cast<CharacterFigure*>(this)) return;
    previousFigure_ = current;
    characterObject_->myCharacter = std::static_pointer_cast<CharacterFigure>(
        std::static_pointer_cast<Character>(std::static_pointer_cast<DisplayObject>(self())));
}

// ---- Arrival and frames ----

void Character::arrive() {
    if (arrived_ || killed_) return;
    arrived_ = true;
    removeEventListener(Event::ADDED_TO_STAGE, stageListener_);
    stageListener_ = 0;
    if (!characterObject_) {
        Trace::line("Character: a figure without a record draws nothing");
        return;
    }
    // 1. The back-reference.
    if (GlobalVars::gamePaused || !characterObject_->myCharacter.expired()) takeBackReference();
    // 2. The armature.
    SkeletonFactory* factory = Assets::characterFactory();
    if (factory) armature_ = factory->buildArmature(kArmatureName);
    // allIsReady() still runs when no armature could be built, so an override must cope with
    // armature() being null. A figure without a record returns earlier and never reaches the hook.
    if (!armature_) {
        Trace::line("Character: no armature \"" + std::string(kArmatureName) + "\"; the figure draws nothing");
        allIsReady();
        return;
    }
    addChild(armature_->display());
    armature_->display()->setPosition(0, 0);
    // 3. Speeds and blending.
    animSpeed = 0.8;
    defaultAnimSpeed = 0.8;
    // The armature starts at the same speed as animSpeed, so enterFrame() has nothing to adjust
    // until someone changes the target.
    armature_->setSpeed(0.8);
    armature_->setBlending(true);
    // 4, 5. Dress and stand.
    skinCharacter();
    // skinCharacter() does not touch the eyes and mouth; the default arguments of this call give
    // both picture 1.
    animate(defaultPose);
    // 6. Frames and the clock.
    std::weak_ptr<DisplayObject> weak = self();
    frameListener_ = addEventListener(
        Event::ENTER_FRAME, [this](Event&) { enterFrame(); }, weak);
    worldClock().add(armature_);
    // 7. The weapon the context calls for.
    const CharacterObject& r = *characterObject_;
    // A null becomes an empty string. An unset battleType then matches no branch below, while an
    // unset weapon still counts as "not a bow" and lets an archery figure switch.
    const std::string battleType = r.battleType.value_or("");
    const std::string inHand = r.equippedWeapon.value_or("");
    // The first match wins: on the joust menu the lance is taken whatever battleType says. A
    // combat record holding a lance goes to its backup weapon, and a sword in combat is left
    // alone.
    if (GlobalVars::currentMenuName == ScreenNames::JOUST_MENU) switchWeapon("lance");
    else if (battleType == BattleTypes::COMBAT && inHand == "lance") switchWeapon("backup");
    else if (battleType == BattleTypes::ARCHERY && r.bow > 0 && inHand != "bow") switchWeapon("bow");
    // 8, 9.
    checkDamagedArmour();
    // By now the figure is dressed, moving, on its clock and holding its final weapon, so an
    // override may change any of these without being overwritten by the arrival.
    allIsReady();
}

void Character::enterFrame() {
    if (!armature_ || killed_) return;
    // The speed hovers around its target: it is reached exactly only when the two are equal.
    const double s = armature_->speed();
    // Slowing takes a quarter off per frame, speeding up adds a twentieth. From 0.8 toward a
    // target of 1 the speed goes 0.84, 0.882, 0.926, 0.972, 1.021, then drops to 0.766 and climbs
    // again.
    if (s > animSpeed) armature_->setSpeed(s * 0.75);
    else if (s < animSpeed) armature_->setSpeed(s * 1.05);
    worldClock().advanceToNow();
    if (!armature_) return;  // a listener of the movement's events destroyed the figure
    // A "Death" that was stopped before its end is resumed on the next frame, so pauseAnim()
    // cannot hold a figure halfway through dying.
    if (armature_->currentMovement() == "Death" && !armature_->isComplete()) armature_->resume();
    if (!GlobalVars::gamePaused) doMainEnterFrame();
}

// ---- Movements and face ----

void Character::pauseAnim() {
    if (armature_) armature_->stop();
}

void Character::playAnim() {
    if (armature_) armature_->resume();
}

void Character::startMovement(const std::string& anim, Armature::Transition transition, bool loopMe) {
    if (!armature_) return;
    armature_->play(anim, transition, loopMe);
}

void Character::animate(const std::string& anim, bool loopMe, int eye, int mouth) {
    if (!armature_) return;
    // The record can be read without a null test here: arrive() builds no armature without one,
    // and killMe() drops the armature before the record.
    if (doNotAnimate && characterObject_->isAlive) return;
    // Once a dead record shows "Death", later calls change neither the movement nor the face.
    if (armature_->currentMovement() == "Death" && !characterObject_->isAlive) return;
    // Asking for the current movement skips only the start: its loopMe is ignored, but the eyes
    // and mouth below are still set. An unknown movement returns before the face changes.
    if (anim != armature_->currentMovement()) {
        if (!armature_->hasMovement(anim)) {
            Trace::line("Character: the armature has no movement \"" + anim + "\"");
            return;
        }
        startMovement(anim, Armature::Transition::Own, loopMe);
    }
    changeEyes(eye);
    changeMouth(mouth);
}

void Character::changeEyes(int eye) {
    // The number is remembered even when there is no armature to show it, but the arrival's own
    // animate() call normally sets it back to 1.
    eyes_ = eye;
    changeTexture("eyes", "eyes", eye);
}

void Character::changeMouth(int mouth) {
    mouth_ = mouth;
    changeTexture("mouth", "mouth", mouth);
}

// ---- Dressing ----

void Character::skinCharacter() {
    if (!armature_ || !characterObject_) return;
    CharacterObject& r = *characterObject_;
    // 1. Hair colour: the Rainbow Comb draws a new one at every skinning.
    if (r.hasEquippedItem("battle", kRainbowComb)) {
        // The product is cut to a whole number: a draw of 0.5 gives 8388607, or 0x7FFFFF. Each
        // skinning takes one number from Random::rules(), so an extra call to skinCharacter() uses
        // up an extra draw.
        r.hairColor = static_cast<std::uint32_t>(Random::rules().nextDouble() * 0xFFFFFF);
    } else {
        // The drawn colour is written into the record, so it has to be put back from baseHairColor
        // once the comb is no longer equipped.
        r.hairColor = r.baseHairColor;
    }
    r.faceHairColor = r.hairColor;
    // 2. The bare skin (the hair and beard are tinted with their pictures below).
    colorize(r.skinColor, r.hairColor);
    // 3. The parts. Skinning always tints the hair, beard and features, black included.
    setPart("hair", "hair", r.hair, r.hairColor);
    setPart("facehair", "facehair", r.facehair, r.faceHairColor);
    setPart("features", "features", r.features, r.skinColor);
    setPart("weapon", "weapon", r.weapon, std::nullopt);
    setPart("helmet", "helmet", r.helmet, std::nullopt);
    setPart("breastplate", "breastplate", r.breastplate, std::nullopt);
    // Belt pictures stop at number 10: breastplate 7 wears belt 7, breastplate 14 wears belt 10,
    // and 0 hides both.
    setPart("belt", "belt", r.breastplate > 10 ? 10 : r.breastplate, std::nullopt);
    for (const char* side : {"L", "R"}) {
        const std::string s(side);
        setPart(s + "boot", "boot", r.boot, std::nullopt);
        setPart(s + "gauntlet", "gauntlet", r.gauntlet, std::nullopt);
        // Greaves and shinguards have no number of their own in the record; they follow the boot,
        // as they do when it breaks.
        setPart(s + "greaves", "greaves", r.boot, std::nullopt);
        setPart(s + "shinguard", "shinguard", r.boot, std::nullopt);
        setPart(s + "shoulderguard", "shoulderguard", r.shoulderguard, std::nullopt);
    }
    setPart("shield", "shield", r.shield, std::nullopt);
    setPart("cape", "cape", r.cape, std::nullopt);
    // 4, 5.
    doSpecialTextures();
    // Must come after the parts: setPart() shows every part with a non-zero number, so broken or
    // covered pieces have to be hidden again here.
    checkDamagedArmour();
    // 6. The Fallen Gladiator makes the player's figure ghostly.
    if (r.isPlayer && r.hasEquippedItem("entourage", kGladiator)) setBlendMode(std::string("screen"));
    else setBlendMode(BlendModes::kNormal);
    // 7.
    armature_->updateDrawOrder();
}

// Tints whatever pictures the bones hold now. The bare-skin pictures stay in place when the figure
// is dressed again, whereas hair and beard get new images from setPart() and need their tint once
// more there.
void Character::colorize(std::uint32_t skinColor, std::uint32_t hairColor) {
    for (std::string_view part : kSkinParts) {
        if (Bone* b = retrieveBone(part)) changeColor(b->image().get(), skinColor);
    }
    for (std::string_view part : {std::string_view("hair"), std::string_view("facehair")}) {
        if (Bone* b = retrieveBone(part)) changeColor(b->image().get(), hairColor);
    }
}

void Character::changeColor(Image* boneImage, std::uint32_t newColor) {
    // Only the low 24 bits are kept, so 0xFF336699 tints as 0x336699.
    if (boneImage) boneImage->setColor(newColor & 0xFFFFFF);
}

void Character::checkDamagedArmour() {
    if (!armature_ || !characterObject_) return;
    const CharacterObject& r = *characterObject_;
    if (r.helmet > 0) {
        // A whole helmet hides the hair and a broken one uncovers it. The later lines override the
        // earlier ones, so their order matters: first the general rule, then the helmets that
        // leave the beard visible, then hideHelmet.
        showBone("helmet", r.helmetUndamaged);
        showBone("hair", !r.helmetUndamaged);
        const auto& beardHelmets = tomeOfKnowledge::helmetsShowingFacialHair;
        if (std::find(beardHelmets.begin(), beardHelmets.end(), r.helmet) != beardHelmets.end()) {
            showBone("facehair", true);
            // Reached only if helmet 15 is also in the beard list; it then shows hair, beard and
            // helmet together.
            if (r.helmet == 15) showBone("hair", true);
        } else {
            showBone("facehair", !r.helmetUndamaged);
        }
        // Last word on the head: with hideHelmet set, the helmet is not drawn and hair and beard
        // are, whether it is damaged or not.
        if (r.hideHelmet) {
            showBone("helmet", false);
            showBone("hair", true);
            showBone("facehair", true);
        }
    } else {
        showBone("hair", true);
    }
    // Pieces numbered 0 are skipped here and below, since setPart() has already hidden them and
    // their undamaged flag must not show them again.
    if (r.breastplate > 0) {
        showBone("breastplate", r.breastplateUndamaged);
        showBone("belt", r.breastplateUndamaged);
    }
    for (const char* side : {"L", "R"}) {
        const std::string s(side);
        if (r.gauntlet > 0) showBone(s + "gauntlet", r.gauntletUndamaged);
        if (r.boot > 0) {
            showBone(s + "boot", r.bootUndamaged);
            showBone(s + "greaves", r.bootUndamaged);
            showBone(s + "shinguard", r.bootUndamaged);
        }
        if (r.shoulderguard > 0) showBone(s + "shoulderguard", r.shoulderguardUndamaged);
    }
    if (r.shield > 0) showBone("shield", r.shieldUndamaged);
    if (r.cape > 0) showBone("cape", r.capeUndamaged);
}

void Character::showAllBones(bool show) {
    for (const PartPlace& p : kParts) showBone(std::string(p.part), show);
}

Bone* Character::retrieveBone(std::string_view texBone) const {
    if (!armature_) return nullptr;
    const auto i = partIndex(texBone);
    if (!i) return nullptr;
    const PartPlace& p = kParts[*i];
    Bone* holder = armature_->bone(p.holder);
    // An empty bone name means the picture sits on the holder itself, as for "weapon", "shield"
    // and "cape". Otherwise the search goes one level down: "Lboot" is the bone "boot" in the
    // sub-armature of "Lfoot".
    if (!holder || p.bone.empty()) return holder;
    return holder->subArmature() ? holder->subArmature()->bone(p.bone) : nullptr;
}

void Character::showBone(const std::string& texBone, bool show) {
    Bone* b = retrieveBone(texBone);
    if (!b) return;
    b->setVisible(show);
    b->setImageVisible(show);
}

void Character::changeTexture(std::string_view texBone, std::string_view texType, int textureNum,
                              std::uint32_t texColor) {
    // Because 0 means no tint here, black cannot be asked for through this call; skinCharacter()
    // uses setPart() directly for that reason.
    setPart(texBone, texType, textureNum, texColor == 0 ? std::nullopt : std::optional<std::uint32_t>(texColor));
}

void Character::setPart(std::string_view texBone, std::string_view texType, int textureNum,
                        std::optional<std::uint32_t> tint) {
    // 1.
    Bone* b = retrieveBone(texBone);
    if (!b) return;
    // Dereferencing is sound because retrieveBone() returns a bone only for a name found in the
    // table.
    const std::size_t index = *partIndex(texBone);
    // 2. The old picture goes.
    if (auto old = b->image()) {
        // The bone lets go first, so it never holds a disposed image; `old` keeps the image alive
        // between the two steps.
        b->setImage(nullptr);
        old->dispose();
    }
    // Cleared before any of the early returns below, so partTexture() gives "" whenever no new
    // picture is found.
    textures_[index].clear();
    // 3. Number 0: no picture.
    if (textureNum == 0) {
        showBone(std::string(texBone), false);
        return;
    }
    // 4.
    showBone(std::string(texBone), true);
    const bool isWeapon = texBone == "weapon";
    int number = textureNum;
    // For a human the weapon kind in hand selects a range of pictures: number 3 with an axe
    // becomes 13, with a bow 33. When isHuman is false the number is used as it stands.
    if (isWeapon && isHuman) {
        const std::string kind = characterObject_ ? characterObject_->equippedWeapon.value_or("") : std::string();
        const auto offset = weaponOffset(kind);
        if (!offset) {
            Trace::line("Character: no weapon picture for a weapon of kind \"" + kind + "\"");
            return;
        }
        number += *offset;
    }
    const auto texture = PartTextures::name(texType, number);
    if (!texture) {
        Trace::line("Character: no picture " + std::to_string(number) + " of the list \"" + std::string(texType) +
                    "\" for the part \"" + std::string(texBone) + "\"");
        return;
    }
    SkeletonFactory* factory = Assets::characterFactory();
    std::shared_ptr<Image> image = factory ? factory->getTextureDisplay(*texture) : nullptr;
    if (!image) {
        Trace::line("Character: the picture \"" + *texture + "\" cannot be found");
        return;
    }
    // The name is stored only once the image is really on the bone, which keeps textures_ in step
    // with what is drawn.
    b->setImage(image);
    textures_[index] = *texture;
    if (tint) changeColor(image.get(), *tint);
    // 5. The weapon's enchantment.
    if (isWeapon) {
        image->setBlendMode(BlendModes::kNormal);
        // The enchantment belongs to the record's own weapon number. Any other number put in this
        // slot is drawn plain, and an enchantment's colour replaces the tint given by the caller.
        if (characterObject_ && textureNum == characterObject_->weapon) {
            const std::string& enchant = characterObject_->weaponEnchanted;
            if (enchant == "fire") {
                changeColor(image.get(), kFireTint);
                image->setBlendMode(std::string("screen"));
            } else if (enchant == "ice") {
                changeColor(image.get(), kIceTint);
                image->setBlendMode(std::string("add"));
            } else if (enchant != "none") {
                Trace::line("Character: no enchantment \"" + enchant + "\"; the weapon is drawn plain");
            }
        }
    }
}

std::string Character::partTexture(std::string_view texBone) const {
    const auto i = partIndex(texBone);
    // The bone test makes the answer "" after destruction too, when textures_ may still hold old
    // names.
    if (!i || !retrieveBone(texBone)) return {};
    return textures_[*i];
}

// ---- Places ----

std::optional<Point> Character::getBonePoint(std::string_view texBone, const DisplayObject* parentMC) const {
    Bone* b = retrieveBone(texBone);
    if (!b || !parentMC) return std::nullopt;
    return b->pointIn(parentMC);
}

// ---- Jumps ----

void Character::initJump(int xVelocity, int yVelocity, double rotateSpeedDegrees, bool pushed) {
    if (killed_) return;
    jumping = true;
    showAllBones(true);
    if (pushed) animate("RidingFall", true, Eyes::BLINK, Mouth::FROWN);
    xVel = xVelocity;
    yVel = yVelocity;
    rotateSpeed = rotateSpeedDegrees;
    // A call while the arc is running only replaces its speeds and spin. A second listener would
    // make jumpFrame() run twice per frame.
    if (jumpRunning_) return;
    jumpRunning_ = true;
    std::weak_ptr<DisplayObject> weak = self();
    jumpListener_ = addEventListener(
        Event::ENTER_FRAME, [this](Event&) { jumpFrame(); }, weak);
}

// Moves first, then applies gravity. From y 540 with yVel -3 and gravity 1 the heights are 537,
// 535, 534, 534, 535, 537, 540, landing on the seventh frame. Gravity needs to be at least 1 to
// pull a yVel of 0 downward, since 0.5 is cut back to 0.
void Character::jumpFrame() {
    if (!jumpRunning_) return;
    setY(y() + yVel);
    setX(x() + xVel);
    // The vertical speed is a whole number of units: the pull adds to it cut toward zero.
    yVel = static_cast<int>(yVel + gravity);
    setRotation(rotation() + rotateSpeed * std::numbers::pi / 180.0);
    if (y() >= yFloor) {
        // The last step may overshoot, so the figure is set exactly on the floor: 538 with yVel 5
        // reaches 543 and ends at 540. Landing clears jumpRunning_ but leaves `jumping` as it is.
        setY(yFloor);
        setRotation(0);
        jumpRunning_ = false;
        removeEventListener(Event::ENTER_FRAME, jumpListener_);
        jumpListener_ = 0;
    }
}

// ---- Weapons ----

void Character::switchWeapon(const std::string& wType) {
    if (!characterObject_ || killed_) return;
    // The record's part is the one rule the duel's fighter calls too; the figure then dresses again.
    if (!WeaponSwitch::apply(*characterObject_, wType)) return;
    // Does nothing without an armature; a record changed before the arrival is drawn when arrive()
    // dresses the figure.
    skinCharacter();
}

// ---- Broken armour ----

void Character::throwBone(const std::string& boneName, const std::string& boneLoc, bool isVisible) {
    Bone* b = retrieveBone(boneName);
    // 1.
    showBone(boneName, false);
    // 2.
    if (b && b->image() && b->image()->texture()) {
        // Hiding the bone above leaves its image in place, so the texture can still be taken for
        // the flying piece.
        auto piece = BounceSprite::create(b->image()->texture());
        DisplayObjectContainer* holder = parent();
        if (holder) {
            // The piece joins the figure's parent, not the figure, so it needs the bone's place in
            // the parent's coordinates and a copy of the figure's scale. Without a parent the
            // piece is simply dropped.
            if (const auto at = b->pointIn(holder)) piece->setPosition(at->x, at->y);
            piece->setScaleX(scaleX());
            piece->setScaleY(scaleY());
            piece->setVisible(isVisible);
            holder->addChild(piece);
        }
        if (boneName == "helmet") {
            showBone("hair", true);
            showBone("facehair", true);
        }
        return;
    }
    // 3.
    Trace::line(std::string(kThrowFailTrace) + " " + boneName + " " + boneLoc);
}

// ---- Destruction ----

void Character::killMe() {
    if (killed_) return;
    killed_ = true;
    auto keep = self();  // the parent's reference may be the last one
    // 1.
    timers.cancel(t1);
    t1 = 0;
    timers.cancelAll();
    // 2.
    if (armature_) {
        // The clock lets go before the armature is disposed, so it cannot advance a disposed one.
        // armature_ and the record stay set for now, which lets removeSpecials() still reach them.
        worldClock().remove(armature_.get());
        armature_->dispose();
    }
    // 3.
    removeSpecials();
    // 4.
    removeEventListeners();
    // The listeners are already gone, so their ids are cleared to match.
    frameListener_ = jumpListener_ = stageListener_ = 0;
    jumpRunning_ = false;
    while (numChildren() > 0) removeChildAt(0, true);
    removeFromParent();
    dispose();
    // 5. The back-reference goes back to the figure it was taken from, while that one lives.
    armature_.reset();
    if (characterObject_) {
        auto current = characterObject_->myCharacter.lock();
        // If another figure has taken the record since, its reference is left alone.
        if (current.get() == static_cast<CharacterFigure*>(this)) {
            auto previous = previousFigure_.lock();
            auto previousCharacter = std::dynamic_pointer_cast<Character>(previous);
            // A previous figure may still be held by someone after its own killMe(), so being
            // alive as an object is not enough. Only a Character can be asked whether it was
            // killed; any other kind of figure gets the reference back as it is.
            if (previous && (!previousCharacter || !previousCharacter->killed()))
                characterObject_->myCharacter = previous;
            else characterObject_->myCharacter.reset();
        }
    }
    previousFigure_.reset();
    characterObject_.reset();
}

// ---- Scripts ----

std::vector<std::string> Character::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    // Each name listed here needs a matching branch in getField().
    for (const char* n : {"animSpeed",        "defaultAnimSpeed", "isHuman",     "doNotAnimate",
                          "defaultPose",      "jumping",          "xVel",        "yVel",
                          "rotateSpeed",      "gravity",          "yFloor",      "currentMovement",
                          "movementComplete", "armatureSpeed",    "eyes",        "mouth",
                          "arrived",          "killed",           "hasArmature", "blendMode"}) {
        names.emplace_back(n);
    }
    return names;
}

std::optional<Value> Character::getField(std::string_view name) const {
    if (name == "animSpeed") return Value(animSpeed);
    if (name == "defaultAnimSpeed") return Value(defaultAnimSpeed);
    if (name == "isHuman") return Value(isHuman);
    if (name == "doNotAnimate") return Value(doNotAnimate);
    if (name == "defaultPose") return Value(defaultPose);
    if (name == "jumping") return Value(jumping);
    if (name == "xVel") return Value(xVel);
    if (name == "yVel") return Value(yVel);
    if (name == "rotateSpeed") return Value(rotateSpeed);
    if (name == "gravity") return Value(gravity);
    if (name == "yFloor") return Value(yFloor);
    if (name == "currentMovement") return Value(currentMovement());
    // Without an armature the movement counts as not complete, and the speed below reads 0.
    if (name == "movementComplete") return Value(armature_ && armature_->isComplete());
    if (name == "armatureSpeed") return Value(armature_ ? armature_->speed() : 0.0);
    if (name == "eyes") return Value(eyes_);
    if (name == "mouth") return Value(mouth_);
    if (name == "arrived") return Value(arrived_);
    if (name == "killed") return Value(killed_);
    if (name == "hasArmature") return Value(armature_ != nullptr);
    if (name == "blendMode") return Value(BlendModes::name(blendMode()));
    return Sprite::getField(name);
}

bool Character::setField(std::string_view name, const Value& v) {
    // A value of the wrong type is refused and the field keeps its content. The cast follows the
    // field: 540.9 stored in yFloor, an int, becomes 540.
    auto number = [&](auto& field) {
        if (!v.isNumber()) return false;
        field = static_cast<std::remove_reference_t<decltype(field)>>(v.toNumber());
        return true;
    };
    auto flag = [&](bool& field) {
        if (!v.isBool()) return false;
        field = v.toBool();
        return true;
    };
    if (name == "animSpeed") return number(animSpeed);
    if (name == "defaultAnimSpeed") return number(defaultAnimSpeed);
    if (name == "isHuman") return flag(isHuman);
    if (name == "doNotAnimate") return flag(doNotAnimate);
    if (name == "jumping") return flag(jumping);
    if (name == "gravity") return number(gravity);
    if (name == "yFloor") return number(yFloor);
    if (name == "defaultPose") {
        if (!v.isString()) return false;
        defaultPose = v.toString();
        return true;
    }
    // Names that getField() answers but no branch above accepts, such as "eyes" or "xVel", are
    // passed to Sprite like unknown ones.
    return Sprite::setField(name, v);
}

}  // namespace gld
