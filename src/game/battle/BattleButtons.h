#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/battle/ButtonSets.h"
#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"
#include "platform/loop/Loop.h"

namespace gld {

class ArenaMenu;
class CharacterObject;
class DuzarButton;
class Zuvuze;

// The player's control surface for one turn of a duel: the fan of action buttons chosen by his
// weapon and the distance, the row of battle items he carries, the Coup De Fart when it is due, and
// the weapon row after "Switch". A tap calls one action of his fighter through the click-key table
// and empties the group; the duel screen builds a new group for every player turn and places it
// every frame. A held-back group (the knight cannot act) offers itself after 500 frames.
class BattleButtons : public Sprite {
public:
    static constexpr int kForceButtonFrames = 500;
    static constexpr double kWeaponRowMs = 100;
    static constexpr int kMaxItemButtons = 50;

    static std::shared_ptr<BattleButtons> create();
    BattleButtons() = default;
    ~BattleButtons() override;

    void setupBattleButtons(std::shared_ptr<CharacterObject> record, std::shared_ptr<Zuvuze> fighter,
                            const std::shared_ptr<ArenaMenu>& arena);
    void deactivateButtons();
    void showButtons();
    void hideButtons();
    void activateSwitchWeaponButtons();
    void clickHandler(const Touch& touch);
    void createInventory();
    void destroyInventory();
    // Disposal: assets, deactivation, the links, children and parent.
    void killMe();
    void removeAssets();

    // ---- Fields, by their names ----
    int combatDistance = 0;
    int forwardX1 = 195, forwardX2 = 230, forwardX3 = 310, backwardX1 = -195, backwardX2 = -230, backwardX3 = -310;
    int buttonXSpacing = ButtonSets::kButtonXSpacing, buttonYSpacing = ButtonSets::kButtonYSpacing, yPos = 110,
        invButtonsY = -200;
    bool buttonsAvailable = true;
    int forceButtonCount = 0;
    TimerId aTime = 0;
    std::string currentSet;  // the set made last ("meleeClose", ...; "weaponRow")

    // The buttons made, by click key (the names scripts tap).
    std::vector<std::string> buttonNames() const;

    std::string className() const override { return "BattleButtons"; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    std::shared_ptr<DuzarButton> addRound(const ButtonSets::Button& b);
    std::shared_ptr<DuzarButton> addInventoryButton(const std::string& label, const std::string& iconSet,
                                                    const std::string& clickKey, int qty, double x, double y);
    void enterFrame();
    void startFrames();
    void stopFrames();
    void dispatch(const std::string& key);
    std::weak_ptr<BattleButtons> weakSelf();

    std::shared_ptr<CharacterObject> record_;
    std::weak_ptr<Zuvuze> fighter_;
    std::weak_ptr<ArenaMenu> arena_;
    std::vector<std::shared_ptr<DuzarButton>> buttons_;
    TimerOwner timers_;
    EventDispatcher::ListenerId frameListener_ = 0;
    bool disposed_ = false;
};

}  // namespace gld
