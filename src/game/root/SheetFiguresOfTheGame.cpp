/*
 * Wraps the game's knight and horse figures for the character sheet. A factory call builds the
 * figure and gives it to a wrapper, which holds it until killMe() or the destructor. After that
 * the wrapper is empty: display() returns null and the other calls do nothing.
 */
#include "game/root/SheetFiguresOfTheGame.h"

#include "game/characters/Character.h"
#include "game/characters/Horse.h"
#include "game/characters/HorseObject.h"

namespace gld {
namespace {

constexpr const char* kPortraitMovement = "Portrait";

// The knight on the Armour page.
class KnightOnSheet : public SheetFigure {
public:
    explicit KnightOnSheet(std::shared_ptr<Character> figure) : figure_(std::move(figure)) {}
    // The null check in killMe() lets this follow an explicit killMe(), so the figure is killed
    // once.
    ~KnightOnSheet() override { killMe(); }
    std::shared_ptr<DisplayObject> display() override { return figure_; }
    void holdPortrait() override {
        if (!figure_) return;
        // Started and then paused, so the figure stands in the portrait movement instead of
        // playing it.
        figure_->animate(kPortraitMovement, false);
        figure_->pauseAnim();
    }
    void switchWeapon(const std::string& kind) override {
        if (figure_) figure_->switchWeapon(kind);
    }
    void killMe() override {
        if (!figure_) return;
        figure_->killMe();  // leaves the sheet and frees the armature
        figure_.reset();
    }

private:
    std::shared_ptr<Character> figure_;
};

// The horse on the Misc page.
class HorseOnSheet : public SheetFigure {
public:
    explicit HorseOnSheet(std::shared_ptr<Horse> figure) : figure_(std::move(figure)) {}
    ~HorseOnSheet() override { killMe(); }
    std::shared_ptr<DisplayObject> display() override { return figure_; }
    void holdPortrait() override {}
    void switchWeapon(const std::string&) override {}
    void killMe() override {
        if (!figure_) return;
        figure_->killMe();  // leaves the sheet and frees the armature
        figure_.reset();
    }

private:
    std::shared_ptr<Horse> figure_;
};

}  // namespace

std::unique_ptr<SheetFigure> SheetFiguresOfTheGame::knight(const std::shared_ptr<CharacterObject>& record) {
    // No record gives no figure, so callers must test the result; horse() has no such case.
    if (!record) return nullptr;
    auto figure = Character::make<Character>(record);
    figure->takeBackReference();
    return std::make_unique<KnightOnSheet>(std::move(figure));
}

std::unique_ptr<SheetFigure> SheetFiguresOfTheGame::horse(const HorseObject& horse) {
    return std::make_unique<HorseOnSheet>(std::make_shared<Horse>(horse.clone()));
}

}  // namespace gld
