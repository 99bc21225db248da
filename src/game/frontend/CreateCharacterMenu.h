#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/frontend/LegendFigure.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class CharacterFigure;
class CharacterObject;
class ColorPickerMC;
class DuzarButton;

// The appearance editor: features, hair, beard, hair colour and skin colour of the knight, shaped
// on his figure. In creation (the record's introInProgress) it follows the naming screen, can send
// the knight back there ("Rename") and "Ready" saves him and starts the intro; as the tavern's
// barber "TA-DAH!" saves him and returns to the tavern. Colours come from the modal ColorPickerMC.
//
// The knight's figure comes through CharacterFigures (a seam until the skeletal figure lands);
// without one the editor edits the record all the same.
//
// A legend viewer is built in for the developer: with viewBoss set (play never sets it; scripts
// do, then redraw with drawScreen, activateButtons and createBoss) the screen shows Zuvuze of
// Legend bossNum (1 to 15) from a record of its own, never the game's opponent, hides the
// background and "Random", and "Rename" and "Ready" step the number down and up within 1..15.
class CreateCharacterMenu : public BaseMenu {
public:
    static constexpr double kZoomTicks = 60;
    static constexpr double kFigureX = 600;
    static constexpr double kFigureY = 480;
    static constexpr double kZoomedY = 440;
    static constexpr int kViewerLegends = 15;
    static constexpr double kLegendX = 200, kLegendFromBottom = 40, kLegendScale = 1.25;

    // One step of a look that wraps: a step past the top gives `low`, below `low` gives `top`.
    static int stepped(int value, int step, int low, int top);

    explicit CreateCharacterMenu(ScreenContext context);
    ~CreateCharacterMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void createColorPicker();
    void createCharacter();
    void changeFeatures(int step);
    void changeHair(int step);
    void changeFaceHair(int step);
    void doColorPicker(const std::string& bodyPart, bool skinPalette);
    void getReturnedColor(const std::string& bodyPart, std::uint32_t colour);
    void showFace();
    void zoomCharacter(bool zoomIn = false);
    // The legend viewer: legend `number` (kept within 1..15) in place of the one shown.
    void createBoss(int number);

    bool creation() const { return creation_; }

    std::shared_ptr<CharacterFigure> myCharacter;
    std::shared_ptr<ColorPickerMC> colorPicker;
    std::shared_ptr<DuzarButton> buttonFeaturesLeft, buttonFeaturesRight, buttonFeaturesPaint, buttonHairLeft,
        buttonHairRight, buttonHairPaint, buttonFaceHairLeft, buttonFaceHairRight, buttonLeft, buttonRight,
        buttonRandomize;
    int buttonSize = 0;
    bool viewBoss = false;
    int bossNum = 1;
    // The viewer's legend: his record (the screen's own) and figure.
    LegendFigure boss;

    std::string className() const override { return std::string(MenuName::CREATE_CHARACTER_MENU); }
    // Adds colorPicker, creation, buttonSize, viewBoss, bossNum, hasFigure, bossCharacterObject and
    // bossCharacter (the viewer's legend record and figure) and screenBG (the background); scripts
    // set viewBoss and bossNum.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    void redraw();
    std::shared_ptr<CharacterObject> knight() const;
    bool creation_ = true;
};

}  // namespace gld
