#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/values/Value.h"

namespace gld {

class BaseMenu;
class CharacterObject;
class DrawnClip;
class Image;
class MovieClip;
class TextField;

// The battle HUD: the strip along the bottom of the duel screen that sets the two knights side by
// side, the player on the left half and the opponent on the right. Each side shows the knight's
// name, his level with a flag comparing the two levels, the icon of his best stat, three bars
// (stamina, armour, health) with their "current/maximum" texts and, just above the strip, up to
// five icons of the effects on him. Names, levels, flags and stat icons are drawn once, at the
// first addition to the stage; bars, texts and icons are redrawn by updateOverlay.
//
// The strip is handed what it shows: the two records (read, never owned) and the screen that
// holds it. It changes nothing on the records beyond having them recompute their current stats.
class OverlayArenaPanel : public Sprite {
public:
    static constexpr double kY = 498;
    static constexpr double kBarY = 0;
    static constexpr double kTextY = 54;
    static constexpr double kIconsX = 10;
    static constexpr double kIconsY = -46;
    static constexpr double kTextW = 90;
    static constexpr double kTextH = 60;
    static constexpr int kSlots = 5;
    static constexpr int kBarFrames = 10;
    static constexpr std::string_view kPool = "OverlayPanel";
    static constexpr std::string_view kPanelClip = "OverlayArenaPanelMC";
    static constexpr std::string_view kIconsClip = "OverlayIconsPanelMC";
    static constexpr std::string_view kFont = "Albertus-Medium18";
    static constexpr int kFontSize = 14;

    enum class Bar { HeroHealth, VillainHealth, HeroStamina, VillainStamina, HeroArmour, VillainArmour };

    // Keeps the two records and the parent screen and places the strip at y 498; it builds itself
    // when it is first added to the stage.
    static std::shared_ptr<OverlayArenaPanel> create(std::shared_ptr<CharacterObject> heroCharacterObject,
                                                     std::shared_ptr<CharacterObject> villainCharacterObject,
                                                     std::weak_ptr<BaseMenu> parentScreen);
    OverlayArenaPanel(std::shared_ptr<CharacterObject> heroCharacterObject,
                      std::shared_ptr<CharacterObject> villainCharacterObject, std::weak_ptr<BaseMenu> parentScreen);
    ~OverlayArenaPanel() override;

    // The build, once: the background with names, levels, flags and stat icons, the six bars, the
    // six texts, then updateOverlay. Runs on the first addition to the stage; later calls do nothing.
    void init();
    // Both records recompute their current stats; texts, bars and effect icons are redrawn.
    void updateOverlay();
    // Redraws the effect icons (a fresh picture each time, the old one's texture deleted).
    void updateIcons();
    // Stops a bar on the frame for these values.
    void scaleBar(Bar whichBar, int currentStat, int maxStat);
    // Disposal: removeAssets, then the listeners and children go and the strip leaves its parent.
    void killMe();
    // Drops the parent screen, takes the bars off the animation clock and deletes the pool.
    void removeAssets();

    // The frame (0 the fullest, 9 the empty) a bar shows for current of maximum; a maximum of 0 gives 0.
    static int barFrame(int currentStat, int maxStat);
    // The flags' frames (1 lower, 2 equal, 3 higher) for the player's and the opponent's level.
    static std::array<int, 2> levelFlagFrames(int heroLevel, int villainLevel);
    // What one icon slot shows for a row of an effects list; nullopt: the slot stays empty.
    struct SlotShow {
        std::string effectId;
        int background = 1;  // 1: a timed effect (text "+turns"); 2: an instant one (its amount)
        std::string amount;
    };
    static std::optional<SlotShow> slotFor(const Value& effectsArray, int slot, bool villainSide);

    std::shared_ptr<CharacterObject> heroCharacterObject, villainCharacterObject;
    std::weak_ptr<BaseMenu> arenaScreen;
    std::shared_ptr<Image> OverlayPanelImage;
    std::shared_ptr<MovieClip> heroHealthBar, villainHealthBar, heroStaminaBar, villainStaminaBar, heroArmourBar,
        villainArmourBar;
    std::shared_ptr<TextField> heroHealth, villainHealth, heroArmour, villainArmour, heroStamina, villainStamina;
    std::shared_ptr<Image> OverlayIcons;

    bool built() const { return built_; }
    bool disposed() const { return disposed_; }
    // The texts as the strip shows them, by text box name, and the slots' effect ids by slot name.
    std::string textOf(std::string_view box) const;
    const std::vector<std::string>& iconShown(bool villainSide) const {
        return villainSide ? villainIcons_ : heroIcons_;
    }
    int barFrameShown(Bar whichBar) const;
    // The texts written into the background (names, levels).
    const std::vector<std::pair<std::string, std::string>>& panelTexts() const { return panelTexts_; }
    std::array<int, 2> flagsShown() const { return flags_; }

    std::string className() const override { return "OverlayArenaPanel"; }
    // Scripts read: built, heroHealth ... villainStamina (texts), the bars' frames (heroHealthBar ...),
    // heroIcons/villainIcons (the effect ids shown), heroLevelFlag/villainLevelFlag, hasArmourBar.
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;

private:
    std::shared_ptr<MovieClip>& barOf(Bar whichBar);
    const std::shared_ptr<MovieClip>& barOf(Bar whichBar) const;
    void buildBars();
    void buildTexts();
    void updateSide(bool villainSide);

    bool built_ = false;
    bool disposed_ = false;
    std::array<int, 2> flags_{2, 2};
    std::vector<std::string> heroIcons_, villainIcons_;
    std::vector<std::pair<std::string, std::string>> panelTexts_;
};

}  // namespace gld
