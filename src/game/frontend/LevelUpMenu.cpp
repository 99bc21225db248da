/*
 * Runs the screen where talent points are spent on four abilities, either after a level gained or
 * when the knight is first shaped. setupScreen fixes the mode from the record, draws, adds buttons
 * and numbers, then sets gameSetup, which lets updateScreen work. Taps arrive in clickHandler,
 * which changes the record through addStat, randomizeTalents or resetTalents; updateScreen then
 * copies the record to the number fields and button alphas. The record in GlobalVars is the source
 * of the values and may be null, so methods fetch and test it themselves. ready() leaves the
 * screen once no points remain.
 */
#include "game/frontend/LevelUpMenu.h"

#include <exception>

#include "game/characters/CharacterObject.h"
#include "game/core/ButtonName.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/SoundManager.h"
#include "game/frontend/DisplayRef.h"
#include "game/tomes/Achievements.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr int kJellyfishFrame = 16;
// The Ready button has an inset instead of an x, because activateButtons pins it to the right
// edge.
constexpr double kReadyInset = 60, kReadyY = 540;
constexpr double kRandomX = 660, kRandomY = 430;
constexpr double kResetX = 530, kResetY = 300;
constexpr double kTalentX = 628, kTalentY = 160;
constexpr int kNumberFont = 50;
constexpr double kNumberBoxW = 140;

struct StatMember {
    std::string_view stat;
    std::int32_t CharacterObject::*member;
};
// Ties a stat's name to the record field that holds it. The names must match those in shields()
// and numberFor, since the three are joined by text alone; a stat missing here shows a blank
// number and cannot be raised.
constexpr std::array<StatMember, 5> kStatMembers{{{"baseStrength", &CharacterObject::baseStrength},
                                                  {"baseAgility", &CharacterObject::baseAgility},
                                                  {"baseWits", &CharacterObject::baseWits},
                                                  {"baseVitality", &CharacterObject::baseVitality},
                                                  {"talentPoints", &CharacterObject::talentPoints}}};

// Points straight into the knight's record, so addStat can write through it. Use the pointer only
// while the record is held; it is null for an unknown name.
std::int32_t* statOf(CharacterObject& knight, std::string_view stat) {
    for (const StatMember& m : kStatMembers)
        if (m.stat == stat) return &(knight.*m.member);
    return nullptr;
}

struct Milestone {
    int level;
    Achievements::Entry reached, noDeaths;
};
constexpr std::array<Milestone, 5> kMilestones{{
    {10, Achievements::REACH_LEVEL_10, Achievements::NO_DEATHS_LEVEL_10},
    {20, Achievements::REACH_LEVEL_20, Achievements::NO_DEATHS_LEVEL_20},
    {30, Achievements::REACH_LEVEL_30, Achievements::NO_DEATHS_LEVEL_30},
    {40, Achievements::REACH_LEVEL_40, Achievements::NO_DEATHS_LEVEL_40},
    {50, Achievements::REACH_LEVEL_50, Achievements::NO_DEATHS_LEVEL_50},
}};

}  // namespace

// The rows run strength, agility, wits, vitality, and activateButtons pairs them with its button
// members by index, so both orders must change together. Each row gives the button's name, its
// stat, the button's place and the number's place. The table is built on the first call and lives
// on, so the reference stays valid.
const std::array<LevelUpMenu::Shield, 4>& LevelUpMenu::shields() {
    static const std::array<Shield, 4> kShields{{
        {"buttonStrengthAdd", "baseStrength", 137, 144, 158, 130},
        {"buttonAgilityAdd", "baseAgility", 361, 144, 384, 130},
        {"buttonWitsAdd", "baseWits", 137, 383, 158, 366},
        {"buttonVitalityAdd", "baseVitality", 361, 383, 384, 366},
    }};
    return kShields;
}

LevelUpMenu::LevelUpMenu(ScreenContext context) : BaseMenu(std::move(context)) {}

LevelUpMenu::~LevelUpMenu() = default;

void LevelUpMenu::setupScreen() {
    section = "levelUpMenu";
    const auto knight = GlobalVars::myCharacterObject;
    // The mode is read once here, and drawScreen, activateButtons, clickHandler and ready follow
    // this copy, so it must be set before they run. Without a knight it is false.
    levelUpMode_ = knight && knight->readyToLevelUp;
    if (knight && knight->talentPoints < 0) {
        // A damaged record: no debt of points can be paid off here.
        Trace::line("talent points: the record owes " + std::to_string(-knight->talentPoints) +
                    " points; none to spend");
        knight->talentPoints = 0;
    }
    fadeIn("fade", kFadeTicks);
    drawScreen();
    activateButtons();
    showTalentPoints();
    // While this is false updateScreen returns at once. It is set after the buttons and numbers
    // are in place, and the call below then gives Ready and Reset their first alphas.
    gameSetup = true;
    updateScreen();
    if (knight) GameCenterInterface::reportLevel(knight->characterLevel);
    timers.setTimeout(kJellyfishMs, bound(&LevelUpMenu::showJellyfish));
    checkAchievements();
}

void LevelUpMenu::drawScreen() {
    outdoors = false;
    section = "levelUpMenu";
    // An exception in here is traced and goes no further, so the buttons and numbers still come up
    // without a new background.
    try {
        DrawnClip clip = DrawnClip::make("LevelUpImage");
        if (levelUpMode_) {
            writeText(clip, "levelupText", "You have gained 3 talent points.");
            writeText(clip, "titleText", "Tap the shields below to improve your knight's abilities.");
        } else {
            writeText(clip, "levelupText", "What sort of a knight are you?");
            writeText(clip, "titleText", "Tap the shields below to assign talent points to your knight.");
        }
        // The old background goes only after the new clip is made and its texts written, so a
        // failure in those steps leaves it standing.
        if (screenBG) screenBG->removeFromParent(true);
        screenBG = Assets::convertToImage(clip, section, "screenImage");
        // Index 0 keeps a redrawn background beneath the buttons and numbers already on the
        // screen.
        addChildAt(screenBG, 0);
    } catch (const std::exception& e) {
        Trace::line("talent points: the background is not drawn: " + std::string(e.what()));
    }
    if (levelUpMode_) {
        // Points spent at a level-up cannot be taken back: clickHandler ignores Reset while this
        // is false.
        canResetTalents = false;
        if (auto s = context().sounds.lock()) s->playSound("crowdApplause");
        if (auto ga = GlobalVars::googleAnalytics)
            ga->trackEvent(GoogleAnalytics::CUSTOM_EVENT, GoogleAnalytics::CHARACTER_LEVEL_UP);
    }
}

// Called by the timer that setupScreen starts; without a top particle layer nothing is shown.
void LevelUpMenu::showJellyfish() {
    if (auto layer = GlobalVars::TopPDparticleLayer)
        layer->addParticle(kJellyfishFrame, kJellyfishX, kJellyfishY, PEXParticles::JELLYFISH, kJellyfishSeconds);
}

// The level must equal a milestone, so a knight at 21 earns nothing here. At level 20 with one
// death he gets REACH_LEVEL_20 but not NO_DEATHS_LEVEL_20.
void LevelUpMenu::checkAchievements() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    for (const Milestone& m : kMilestones) {
        if (knight->characterLevel != m.level) continue;
        doAchievement(m.reached);
        if (knight->totalDeaths == 0) doAchievement(m.noDeaths);
    }
}

// Returns the address of the member, not its value, so that showTalentPoints can fill an empty
// slot as well as reuse a full one.
std::shared_ptr<TextField>* LevelUpMenu::numberFor(std::string_view field) {
    if (field == "baseStrength") return &strength;
    if (field == "baseAgility") return &agility;
    if (field == "baseWits") return &wits;
    if (field == "baseVitality") return &vitality;
    if (field == "talentPoints") return &talentPoints;
    return nullptr;
}

// Makes each number field the first time and afterwards only rewrites its text and colour. Without
// a knight the numbers are blank, not 0.
void LevelUpMenu::showTalentPoints() {
    const auto knight = GlobalVars::myCharacterObject;
    struct Place {
        std::string_view field;
        double x, y;
    };
    const std::array<Place, 5> places{{{shields()[0].stat, shields()[0].numberX, shields()[0].numberY},
                                       {shields()[1].stat, shields()[1].numberX, shields()[1].numberY},
                                       {shields()[2].stat, shields()[2].numberX, shields()[2].numberY},
                                       {shields()[3].stat, shields()[3].numberX, shields()[3].numberY},
                                       {"talentPoints", kTalentX, kTalentY}}};
    for (const Place& p : places) {
        std::shared_ptr<TextField>* slot = numberFor(p.field);
        if (!slot) continue;
        // The field is moved left by half its scaled box width, so p.x marks the middle of the
        // box. At a scale of 1, strength's 158 would give 158 - 140 / 2 = 88. If no field is made
        // the slot stays empty and the next call tries again.
        if (!*slot) {
            *slot = addTextfield("", static_cast<int>(p.x), static_cast<int>(p.y), kNumberFont);
            if (!*slot) continue;
            (*slot)->setScale(kNumberScale);
            (*slot)->setX(p.x - kNumberBoxW * kNumberScale / 2);
            addChild(*slot);
        }
        const std::int32_t* value = knight ? statOf(*knight, p.field) : nullptr;
        (*slot)->setText(value ? std::to_string(*value) : std::string());
        colorizeText(**slot);
    }
}

void LevelUpMenu::colorizeText(TextField& tf) { tf.setColor(0xFFFFFF); }

void LevelUpMenu::updateScreen(const std::string&) {
    if (!gameSetup) return;
    showTalentPoints();
    const auto knight = GlobalVars::myCharacterObject;
    const int points = knight ? knight->talentPoints : 0;
    // Dimmed while points remain, in step with ready(), which refuses to leave until they are
    // spent.
    if (buttonRight) buttonRight->setAlpha(points > 0 ? kDimmedReady : 1);
    if (buttonReset) {
        // Reset appears only outside a level-up and when some points are spent: with
        // maxTalentPoints at 10, a count of 10 hides it and 9 shows it. Only the alpha changes, so
        // the button stays on the display list.
        const bool shown = knight && !knight->readyToLevelUp && points < knight->maxTalentPoints;
        buttonReset->setAlpha(shown ? 1 : 0);
    }
}

// Removing the old buttons first makes a repeated call replace the set, not double it. On a screen
// that is being torn down the call only removes.
void LevelUpMenu::activateButtons() {
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    // Fills the member passed by reference. The name given here is what clickHandler compares, so
    // the two must agree.
    auto add = [this](std::shared_ptr<DuzarButton>& slot, std::string_view name, std::string_view icon,
                      const std::string& label, int style, double x, double y) {
        slot = DuzarButton::create(std::string(icon), label, clickHandlerFn(), style);
        slot->setName(std::string(name));
        slot->setPosition(x, y);
        addChild(slot);
    };
    // The x of 0 is provisional, as the pin on the next line places the button.
    add(buttonRight, ButtonName::YES, ButtonName::YES, "Ready", DuzarButton::ROUND, 0, kReadyY);
    pinToRightEdge(buttonRight, kReadyInset);
    // At a level-up buttonRandomize stays null; clickHandler tests the mode as well.
    if (!levelUpMode_)
        add(buttonRandomize, ButtonName::RANDOMIZE, ButtonName::RANDOMIZE, "Random", DuzarButton::ROUND, kRandomX,
            kRandomY);
    std::array<std::shared_ptr<DuzarButton>*, 4> shieldSlots{&buttonStrengthAdd, &buttonAgilityAdd, &buttonWitsAdd,
                                                             &buttonVitalityAdd};
    for (std::size_t i = 0; i < shields().size(); ++i) {
        const Shield& s = shields()[i];
        add(*shieldSlots[i], s.button, ButtonName::ADD, "", DuzarButton::INVISIBLE, s.x, s.y);
        (*shieldSlots[i])->setWidth(kShieldSize);
        (*shieldSlots[i])->setHeight(kShieldSize);
    }
    add(buttonReset, "buttonReset", "buttonReset", "Reset", DuzarButton::RECTANGLE, kResetX, kResetY);
    // Fresh buttons do not carry the alphas that depend on the points, so once setup is done they
    // are worked out again.
    if (gameSetup) updateScreen();
}

void LevelUpMenu::deactivateButtons() {
    for (auto member : {&LevelUpMenu::buttonRight, &LevelUpMenu::buttonRandomize, &LevelUpMenu::buttonReset,
                        &LevelUpMenu::buttonStrengthAdd, &LevelUpMenu::buttonAgilityAdd, &LevelUpMenu::buttonWitsAdd,
                        &LevelUpMenu::buttonVitalityAdd}) {
        // Moving the pointer out empties the member before removeFromParent runs, so code called
        // from there does not find a button that is on its way out.
        if (auto b = std::move(this->*member)) b->removeFromParent(true);
        (this->*member).reset();
    }
}

// Taps on the same stat count up to kMaxStarCounter, and another stat starts again at 1. The count
// picks the sound, so wits tapped after strength plays gotStar1. It moves before the points are
// checked, so a tap that buys nothing still counts.
void LevelUpMenu::addStat(std::string_view stat, int amt) {
    if (stat == starCounterLastStat) {
        starCounter = std::min(starCounter + 1, kMaxStarCounter);
    } else {
        starCounterLastStat = std::string(stat);
        starCounter = 1;
    }
    const auto knight = GlobalVars::myCharacterObject;
    // A single point is enough to pass, so amt must not exceed the points left; clickHandler
    // passes 1. What the stat gains the points lose, which keeps their sum unchanged.
    if (!knight || knight->talentPoints <= 0) return;
    std::int32_t* value = statOf(*knight, stat);
    if (!value) return;
    lastStarSound = "gotStar" + std::to_string(starCounter);
    if (auto s = context().sounds.lock()) s->playSound(lastStarSound);
    *value += amt;
    knight->talentPoints -= amt;
    updateScreen();
}

void LevelUpMenu::ready() {
    const auto knight = GlobalVars::myCharacterObject;
    if (knight && knight->talentPoints > 0) return;
    if (!levelUpMode_) {
        if (knight) knight->introInProgress = false;
        navMenuTo(std::string(MenuName::TOWN_MENU), std::string(MenuName::LEVELUP_MENU));
        return;
    }
    // The level-up is closed on the record before the next screen is asked for: experience
    // restarts at 0 and the flag that selects level-up mode is cleared.
    if (knight) {
        knight->currentXP = 0;
        knight->readyToLevelUp = false;
    }
    if (knight && knight->tournamentInProgress)
        navMenuTo(std::string(MenuName::TOURNAMENT_MENU), std::string(MenuName::ARENA_MENU));
    else navMenuTo(std::string(MenuName::QUEST_MENU), std::string(MenuName::LEVELUP_MENU));
}

// Acts on the name of the touched object; a touch without a target gives an empty name. Shields
// work in both modes, Random only outside a level-up, and Reset only while canResetTalents is
// true.
void LevelUpMenu::clickHandler(const Touch& touch) {
    if (flagForRemoval) return;
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    for (const Shield& s : shields())
        if (name == s.button) return addStat(s.stat, 1);
    const auto knight = GlobalVars::myCharacterObject;
    if (name == ButtonName::RANDOMIZE && !levelUpMode_) {
        if (knight) knight->randomizeTalents();
        updateScreen();
    } else if (name == "buttonReset") {
        if (!canResetTalents) return;
        if (knight) knight->resetTalents();
        updateScreen();
    } else if (name == ButtonName::YES) {
        ready();
    }
}

// The null check lets this run after a failed draw, or a second time.
void LevelUpMenu::removeAssets() {
    if (screenBG) screenBG->removeFromParent(true);
    screenBG.reset();
}

// These names and the ones getField answers are kept by hand, so a new field belongs in both.
std::vector<std::string> LevelUpMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(), {"canResetTalents", "gameSetup", "starCounter", "starCounterLastStat", "levelUpMode",
                               "lastStarSound", "numbers", "buttonRight", "buttonRandomize", "buttonReset",
                               "buttonStrengthAdd", "buttonAgilityAdd", "buttonWitsAdd", "buttonVitalityAdd"});
    return names;
}

std::optional<Value> LevelUpMenu::getField(std::string_view name) const {
    if (name == "canResetTalents") return Value(canResetTalents);
    if (name == "gameSetup") return Value(gameSetup);
    if (name == "starCounter") return Value(static_cast<std::int64_t>(starCounter));
    if (name == "starCounterLastStat") return Value(starCounterLastStat);
    if (name == "levelUpMode") return Value(levelUpMode_);
    if (name == "lastStarSound") return Value(lastStarSound);
    // Gives the texts as drawn, not the record's values, so the two can be compared. A number
    // field not yet made reads as null.
    if (name == "numbers") {
        Value shown = Value::object();
        const std::array<std::pair<std::string_view, const std::shared_ptr<TextField>*>, 5> fields{
            {{"baseStrength", &strength},
             {"baseAgility", &agility},
             {"baseWits", &wits},
             {"baseVitality", &vitality},
             {"talentPoints", &talentPoints}}};
        for (const auto& [field, tf] : fields)
            shown.set(std::string(field), *tf ? Value((*tf)->text()) : Value::null());
        return shown;
    }
    if (name == "buttonRight") return displayRef(buttonRight);
    if (name == "buttonRandomize") return displayRef(buttonRandomize);
    if (name == "buttonReset") return displayRef(buttonReset);
    if (name == "buttonStrengthAdd") return displayRef(buttonStrengthAdd);
    if (name == "buttonAgilityAdd") return displayRef(buttonAgilityAdd);
    if (name == "buttonWitsAdd") return displayRef(buttonWitsAdd);
    if (name == "buttonVitalityAdd") return displayRef(buttonVitalityAdd);
    return BaseMenu::getField(name);
}

// Two fields can be set here, and only with a value of the right type; the rest goes to BaseMenu.
// A fraction is cut, so 2.7 stores 2. The counter is not limited here, but addStat's next tap on
// the same stat brings it down to kMaxStarCounter.
bool LevelUpMenu::setField(std::string_view name, const Value& v) {
    if (name == "starCounter" && v.isNumber()) {
        starCounter = static_cast<int>(v.toNumber());
        return true;
    }
    if (name == "canResetTalents" && v.isBool()) {
        canResetTalents = v.asBool();
        return true;
    }
    return BaseMenu::setField(name, v);
}

}  // namespace gld

GLD_REGISTER_SCREEN(LevelUpMenu)
