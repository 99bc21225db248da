#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class Character;
class CharacterObject;
class DuzarButton;
class Horse;
class Image;
class JousterShadow;

// The face-off before every contest: a duel from the competition grounds ("combat"), a joust for
// gold or a tournament fight ("jousting"), an archery contest for stars ("archery"). It fixes the
// arena of the coming duel, makes sure an opponent exists (making one when none is set, when the
// one set is a legend outside a final, or when it is the player's own record), shows both knights
// face to face with their stat panels and the opponent's speech bubble, and offers "My enemy",
// "Withdraw"/"No Sir"/"Equip" and "Ready", which leads to the contest. An outdoor screen.
class BattleIntroMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "battleIntroMenu";
    static constexpr std::string_view kDefaultGreeting = "Dark deeds are afoot this day.";
    static constexpr double kPlainX[2] = {140, 660};
    static constexpr double kHorseInset = 110;
    static constexpr double kPanelY = 550;

    // The arena the coming duel is fought in, from the number set, the record and a draw of
    // 1..maxArenas (made only when the number is 0 outside the intro). Clears myNewArena when it
    // is used. Tournament 16's final is fought in The Graveyard.
    static int chooseArena(int arenaNumber, CharacterObject& knight);
    // The stake: jousting, level x 100 gold; otherwise 1 + level / 2 stars.
    static int stakeFor(const std::string& battleType, int level);
    // The bubble's text for the battle type, the record and the opponent's greeting.
    static std::string speechFor(const std::string& battleType, const CharacterObject& knight, int stake,
                                 const std::string& greeting);
    // "Ready" is dimmed (outside a tournament: no horse or too little gold for a joust; no bow or
    // too few stars for archery).
    static bool readyDimmed(const std::string& battleType, const CharacterObject& knight, int stake);
    // The opponent faced: the one set unless none, a legend outside a final, or the player's own.
    static std::shared_ptr<CharacterObject> opponentFor(std::shared_ptr<CharacterObject> set,
                                                        const CharacterObject& knight);

    explicit BattleIntroMenu(ScreenContext context);
    ~BattleIntroMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void addCharacters();
    void addPanels();
    void addSpeechBubble();
    void scaleCharacters();

    std::string battleType;
    int competitionPrize = 0;
    std::shared_ptr<CharacterObject> heroCharacterObject, villainCharacterObject;
    std::shared_ptr<Character> heroCharacter, villainCharacter;
    std::shared_ptr<Horse> heroHorse, villainHorse;
    std::shared_ptr<JousterShadow> heroShadow, villainShadow;
    std::shared_ptr<Image> heroIntroPanel, villainIntroPanel, speechBubble;
    std::shared_ptr<DuzarButton> buttonVillain, buttonBack, buttonReady;
    bool mounted = false;
    std::string speechText;

    std::string className() const override { return std::string(MenuName::BATTLE_INTRO_MENU); }
    // Adds battleType, competitionPrize, mounted, speechText, readyDimmed, the three buttons,
    // hasPanels, hasBubble and the opponent's name.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    void addBackground();
    void addPanel(bool villainSide);
    void setFaces();
    ListenerId frameListener_ = 0;
};

}  // namespace gld
