/*
 * Offers the knight a new type for his horse, driven by one table of four choices. Drawing comes
 * first and makes sure there is a horse to name. The buttons are then placed row by row from the
 * table, and a tapped button's name is looked up in the same table to change the horse's record.
 * slotOf ties each row to the member that holds its button.
 */
#include "game/frontend/UpgradeHorseMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/frontend/DisplayRef.h"
#include "game/frontend/LevelRewards.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {
constexpr int kSmokeFrame = 24;
}

const std::array<UpgradeHorseMenu::Choice, 4>& UpgradeHorseMenu::choices() {
    // The row order must match the slots in slotOf, since row i is stored in slot i. The rows
    // stand 90 units apart, from 240 down to 510.
    static const std::array<Choice, 4> kChoices{{
        {"buttonNightmare", "Nightmare", 240, 4, "Nightmare"},
        {"buttonUnicorn", "Unicorn", 330, 3, "Unicorn"},
        {"buttonSkeletalHorse", "Skeletal Horse", 420, 2, "Skeletal Horse"},
        {"buttonNormalHorse", "Keep my horse!", 510, 0, ""},
    }};
    return kChoices;
}

std::string UpgradeHorseMenu::subTextFor(const std::string& horseName) {
    return "Word of your fame has spread throughout the realms. A powerful sorcerer appears in town and meets with you "
           "late in the evening. They have offered to transmogrify your horse " +
           horseName + " into a fantastical beast, should your heart desire it.";
}

UpgradeHorseMenu::UpgradeHorseMenu(ScreenContext context)
    : PromotionChainMenu(std::move(context), "upgradeHorseMenu") {}

void UpgradeHorseMenu::drawScreen() {
    outdoors = false;
    const auto knight = GlobalVars::myCharacterObject;
    // A missing flag or a missing record counts as having no horse. The name is read only after
    // this step, so a horse given here is the one the heading names.
    if (knight && (!knight->ownsHorse || !knight->horseObject)) {
        Trace::line("steed: the knight has no horse; the stable gives him one to transmogrify");
        horseGiven = LevelRewards::giveFirstStableHorse(*knight);
    }
    const std::string horseName = knight && knight->horseObject ? knight->horseObject->characterName : std::string();
    // An exception here costs only the picture: it is traced and the screen stays usable.
    try {
        DrawnClip clip = DrawnClip::make("UpgradeHorseImage");
        writeBigHeading(clip, "You have earnt a legendary steed!", subTextFor(horseName));
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line("steed: the picture is not drawn: " + std::string(e.what()));
    }
}

// Returns a reference to the member itself, so addButton and removeButton fill and clear the
// field. An index past 3 throws std::out_of_range.
std::shared_ptr<DuzarButton>& UpgradeHorseMenu::slotOf(std::size_t i) {
    std::array<std::shared_ptr<DuzarButton>*, 4> slots{&buttonNightmare, &buttonUnicorn, &buttonSkeletalHorse,
                                                       &buttonNormalHorse};
    return *slots.at(i);
}

void UpgradeHorseMenu::activateButtons() {
    // The old set goes first, so a repeated call cannot leave two sets of buttons. This happens
    // even on a screen that is leaving, which then gets no new ones.
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    for (std::size_t i = 0; i < choices().size(); ++i) {
        const Choice& c = choices()[i];
        addButton(slotOf(i), c.button, c.button, std::string(c.label), DuzarButton::RECTANGLE, kButtonX, c.y);
    }
    if (auto layer = GlobalVars::TopPDparticleLayer)
        layer->addParticle(kSmokeFrame, kSmokeX, kSmokeY, PEXParticles::CAMPFIRE_SMOKE, kSmokeSeconds);
}

void UpgradeHorseMenu::deactivateButtons() {
    for (std::size_t i = 0; i < choices().size(); ++i) removeButton(slotOf(i));
}

// True means the name belongs to this screen, whether or not the horse changed. "buttonUnicorn"
// writes 3 and "Unicorn" into the record; "buttonNormalHorse" has type 0, so it writes nothing and
// still returns true.
bool UpgradeHorseMenu::answer(std::string_view buttonName) {
    for (const Choice& c : choices()) {
        if (c.button != buttonName) continue;
        const auto knight = GlobalVars::myCharacterObject;
        if (c.typeNum != 0 && knight && knight->horseObject) {
            knight->horseObject->horseTypeNum = c.typeNum;
            knight->horseObject->horseType = std::string(c.type);
        }
        return true;
    }
    return false;
}

std::vector<std::string> UpgradeHorseMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(),
                 {"horseGiven", "buttonNightmare", "buttonUnicorn", "buttonSkeletalHorse", "buttonNormalHorse"});
    return names;
}

std::optional<Value> UpgradeHorseMenu::getField(std::string_view name) const {
    if (name == "horseGiven") return Value(horseGiven);
    if (name == "buttonNightmare") return displayRef(buttonNightmare);
    if (name == "buttonUnicorn") return displayRef(buttonUnicorn);
    if (name == "buttonSkeletalHorse") return displayRef(buttonSkeletalHorse);
    if (name == "buttonNormalHorse") return displayRef(buttonNormalHorse);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(UpgradeHorseMenu)
