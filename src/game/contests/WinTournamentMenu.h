#pragma once
#include <memory>
#include <string>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterFigure;
class CharacterObject;
class PDParticleSystem;

// The tournament's victory, laid over the duel screen after the legend's fall. It closes the
// tournament on the record (the fee flag, the invitation and the tournament in progress cleared,
// hunger and fatigue full, the campaign won after the sixteenth), lands the title panel
// ("Tournament IV complete!", the legend "defeated") with a shake, fades in the legend's
// aftermath, lets the knight dance beside the fallen legend under falling leaves, and after 840
// ticks offers "Victory!", which hands control back to the duel screen (winTournamentDone) and
// takes this screen down with no successor. When it goes, the registry's current screen points
// back at the duel screen left on stage. Not outdoors; its pool is "winTournmentMenu".
class WinTournamentMenu : public BaseMenu {
public:
    static constexpr std::string_view kPool = "winTournmentMenu";
    static constexpr int kDanceEvery = 40;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void addPanels();
    void shakeScreen();
    void beginEnterFrame();
    void addCharacters();
    void scaleCharacters();

    std::shared_ptr<DuzarButton> buttonReady;
    std::shared_ptr<CharacterFigure> heroCharacter, villainCharacter;
    std::shared_ptr<CharacterObject> heroCharacterObject, villainCharacterObject;
    std::shared_ptr<DisplayObject> bossBattlePanel, bossDescriptionPanel;
    std::shared_ptr<PDParticleSystem> leafParticle;
    int danceCounter = 1000;
    int danceDrawn = 0;  // the last dance drawn (1..3)
    bool handedBack = false;
    // The title panel's two lines and the story panel's text, as written.
    std::string titleText, defeatedText, storyText;

    std::string className() const override { return std::string(MenuName::WIN_TOURNAMENT_MENU); }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    std::shared_ptr<DisplayObject> panelImage(std::string_view clipName, std::string_view key,
                                              const std::string& child1, const std::string& text1,
                                              const std::string& child2 = {}, const std::string& text2 = {});
    ListenerId frameListener_ = 0;
};

}  // namespace gld
