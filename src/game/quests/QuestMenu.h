#pragma once
#include <memory>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class GiantTextAnim;

// Where a quest begins. After a level-up it announces "Quest" / "Time!" and, 2,600 ms later,
// offers a wandering quest ("Go on a quest") or the way to town ("Return to town"); after a caught
// theft it shows the dungeon, announces "Caught" / "Stealing!" and 2,600 ms later plays the
// court's sentence (quest 1) with no way out. Starting a quest opens the quest dialogue over the
// screen and lets one day pass (the clock to six, without the daily reset); the dialogue's end
// leads on through the base screen's quest hook. The screen is outdoors; its pool "questMenu"
// holds the dialogue's reward boards too.
class QuestMenu : public BaseMenu {
public:
    static constexpr double kStartDelayMs = 2600;

    using BaseMenu::BaseMenu;
    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;
    void offerQuest();
    void createQuest();
    void endQuestMenu();

    int questNum = 0;
    std::shared_ptr<GiantTextAnim> giantText;
    std::shared_ptr<Image> offerQuestImage;
    std::shared_ptr<DuzarButton> buttonAccept, buttonDecline, buttonBack;

    std::string className() const override { return std::string(MenuName::QUEST_MENU); }
    // Scripts also read questNum, questStarted and the offer's picture and buttons.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    bool questStarted_ = false;
};

}  // namespace gld
