#pragma once
#include <cstdint>
#include <memory>
#include <string>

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
class CreateCharacterMenu : public BaseMenu {
public:
    static constexpr double kZoomTicks = 60;
    static constexpr double kFigureX = 600;
    static constexpr double kFigureY = 480;
    static constexpr double kZoomedY = 440;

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

    bool creation() const { return creation_; }

    std::shared_ptr<CharacterFigure> myCharacter;
    std::shared_ptr<ColorPickerMC> colorPicker;
    std::shared_ptr<DuzarButton> buttonFeaturesLeft, buttonFeaturesRight, buttonFeaturesPaint, buttonHairLeft,
        buttonHairRight, buttonHairPaint, buttonFaceHairLeft, buttonFaceHairRight, buttonLeft, buttonRight,
        buttonRandomize;
    int buttonSize = 0;
    bool viewBoss = false;
    int bossNum = 1;

    std::string className() const override { return std::string(MenuName::CREATE_CHARACTER_MENU); }
    // Adds colorPicker, creation, buttonSize, viewBoss, bossNum and hasFigure.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    void redraw();
    std::shared_ptr<CharacterObject> knight() const;
    bool creation_ = true;
};

}  // namespace gld
