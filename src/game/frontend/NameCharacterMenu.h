#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu/BaseMenu.h"
#include "game/menu/MenuName.h"

namespace gld {

class BadWords;
class CharacterObject;
class DuzarButton;
class TextInput;

// The first step of a new knight: it makes the player's record unless one is being made, lets the
// player spell a name on an on-screen keyboard (and, on the web and desktop profiles, in a text
// field), draws a random name on request, and on Continue saves the knight for the first time and
// opens the appearance editor. Cancel drops the record and returns to the title.
class NameCharacterMenu : public BaseMenu {
public:
    static constexpr std::size_t kMaxNameChars = 20;
    static constexpr int kFieldChars = 18;
    static constexpr std::string_view kFieldRestriction = "0-9 A-Z a-z";
    static constexpr double kKeysMs = 20;
    static constexpr double kKeyFadeTicks = 60;
    static constexpr double kDimmed = 0.5;
    static constexpr std::string_view kTheme = "NewChar_Theme";

    static const std::vector<std::string>& lowerAlphabet();
    static const std::vector<std::string>& upperAlphabet();
    static const std::vector<std::string>& numerics();
    // Where key i of a layout stands (its top-left corner).
    struct KeyPlace {
        double x, y;
    };
    static std::vector<KeyPlace> keyPlaces(const std::vector<std::string>& layout, bool numericLayout);
    // The name with its last character (code point) dropped.
    static std::string withoutLastChar(const std::string& name);
    static std::size_t charCount(const std::string& name);
    // A name that is empty or blanks alone.
    static bool isBlank(const std::string& name);

    explicit NameCharacterMenu(ScreenContext context);
    ~NameCharacterMenu() override;

    void setupScreen() override;
    void drawScreen() override;
    void activateButtons() override;
    void deactivateButtons() override;
    void clickHandler(const Touch& touch) override;
    void removeAssets() override;

    void createCharacter();
    void doNameInput();
    void updateVirtualKeyboard(bool addMe);
    void addVirtualKeyboard();
    void addChar(const std::string& c);
    void removeChar();
    void checkNameIsLegit();
    void focusInHandler();
    void focusOutHandler();

    std::shared_ptr<CharacterObject> myCharacterObject;
    std::string keyboardType = "lowercase";
    bool containsChar = false;
    bool firstShowKeys = true;
    std::shared_ptr<TextInput> inputName;
    std::shared_ptr<DuzarButton> buttonLeft, buttonPlay, buttonRandomize;

    std::string className() const override { return std::string(MenuName::NAME_CHARACTER_MENU); }
    // Adds keyboardType, containsChar, firstShowKeys, keyboardKeys (the layout in use),
    // lowerAlphabet, upperAlphabet, numerics, inputName, myCharacterObject, the three buttons and
    // buttonPlayFaceAlpha (the opacity of Continue's face, which decides whether it is dimmed).
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

private:
    const std::vector<std::string>& keyboardKeys() const;
    bool webOrDesktop() const;
    void showNameInField();
    // Takes every key away (a pending rebuild stays).
    void removeKeys();
    void hideField();
    std::vector<std::shared_ptr<DuzarButton>> keys_;
    std::unique_ptr<BadWords> myBadWords_;
    TimerId keysTimer_ = 0;
};

}  // namespace gld
