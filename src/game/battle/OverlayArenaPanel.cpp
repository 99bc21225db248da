/*
 * Shows two fighters' names, levels, health, stamina, armour and effects on one strip. Being added
 * to the stage triggers init, which builds background, bars and texts once and then calls
 * updateOverlay; later calls of updateOverlay read the records again, change bar frames and texts
 * in place and redraw the icons as a new image. Nothing here watches the records, so a change
 * shows only after such a call. Textures share the pool kPool, bars run on the stage's juggler,
 * and killMe gives both up before it takes the panel apart.
 */
#include "game/battle/OverlayArenaPanel.h"
#include "game/battle/ScriptRefs.h"
#include "game/frontend/DisplayRef.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/menu/BaseMenu.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace gld {
namespace {

// Where each bar stands on the strip and how far left of it its text box begins.
struct BarPlace {
    // Key for barOf, which turns it into the member that holds the bar.
    OverlayArenaPanel::Bar bar;
    std::string_view clip;
    std::string_view sequence;
    double x;
    double textOffset;
    std::string_view field;  // the bar's name for scripts
    std::string_view text;   // its text box's name
};

using B = OverlayArenaPanel::Bar;
// In the order the bars are added to the strip.
constexpr std::array<BarPlace, 6> kBars{{
    {B::HeroHealth, "HealthBarMC", "healthBar", 300, 20, "heroHealthBar", "heroHealth"},
    {B::VillainHealth, "HealthBarMC", "healthBar", 466, 20, "villainHealthBar", "villainHealth"},
    {B::HeroStamina, "StaminaBarMC", "staminaBar", 134, 20, "heroStaminaBar", "heroStamina"},
    {B::VillainStamina, "StaminaBarMC", "staminaBar", 622, 20, "villainStaminaBar", "villainStamina"},
    {B::HeroArmour, "ArmourBarMC", "armourBar", 210, 14, "heroArmourBar", "heroArmour"},
    {B::VillainArmour, "ArmourBarMC", "armourBar", 540, 14, "villainArmourBar", "villainArmour"},
}};

std::string ratio(int current, int maximum) { return std::to_string(current) + "/" + std::to_string(maximum); }

}  // namespace

// killMe calls shared_from_this, which needs a panel owned by a shared_ptr, as this one is.
std::shared_ptr<OverlayArenaPanel> OverlayArenaPanel::create(std::shared_ptr<CharacterObject> hero,
                                                             std::shared_ptr<CharacterObject> villain,
                                                             std::weak_ptr<BaseMenu> parentScreen) {
    return std::make_shared<OverlayArenaPanel>(std::move(hero), std::move(villain), std::move(parentScreen));
}

// Only stores and places; building waits for the stage, because the bars need its juggler. Either
// record may be null: the methods below test for it.
OverlayArenaPanel::OverlayArenaPanel(std::shared_ptr<CharacterObject> hero, std::shared_ptr<CharacterObject> villain,
                                     std::weak_ptr<BaseMenu> parentScreen)
    : heroCharacterObject(std::move(hero)),
      villainCharacterObject(std::move(villain)),
      arenaScreen(std::move(parentScreen)) {
    setName("overlayArenaPanel");
    setY(kY);
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { init(); });
}

OverlayArenaPanel::~OverlayArenaPanel() = default;

// Frames run from full to empty, one for each started tenth. 45 of 100 gives ceil(4.5) = 5 and so
// frame kBarFrames - 6; 0 gives the last frame, and even 1 % stays one frame short of it. The
// clamp catches values above the maximum or below zero.
int OverlayArenaPanel::barFrame(int currentStat, int maxStat) {
    const double p = snippets::get_percentage(currentStat, maxStat);
    // Has to come before the cast below, since converting NaN or infinity to int is undefined.
    if (!std::isfinite(p)) return 0;  // no maximum: no number, the first picture
    const int frame = kBarFrames - static_cast<int>(std::ceil(p / 10)) - 1;
    return std::clamp(frame, 0, kBarFrames - 1);
}

// Hero's frame first, then the villain's: 3 marks the higher level, 1 the lower, 2 a tie. Levels 7
// and 5 give {3, 1}.
std::array<int, 2> OverlayArenaPanel::levelFlagFrames(int heroLevel, int villainLevel) {
    if (heroLevel > villainLevel) return {3, 1};
    if (heroLevel < villainLevel) return {1, 3};
    return {2, 2};
}

// Turns one row of the effects array into what its slot shows; nullopt tells updateIcons to hide
// the slot. A row needs four entries: a number that is nonzero when the row is in use, the
// effect's id, the turns, and the amount shown when no turns are left.
std::optional<OverlayArenaPanel::SlotShow> OverlayArenaPanel::slotFor(const Value& effectsArray, int slot,
                                                                      bool villainSide) {
    if (!effectsArray.isArray() || slot < 0 || slot >= kSlots) return std::nullopt;
    if (static_cast<std::size_t>(slot) >= effectsArray.length()) return std::nullopt;
    const Value row = effectsArray.at(static_cast<std::size_t>(slot));
    if (!row.isArray() || row.length() < 4) return std::nullopt;
    if (row.at(0).toNumber() == 0 || std::isnan(row.at(0).toNumber())) return std::nullopt;
    const Value id = row.at(1);
    const std::string effectId = id.isString() ? id.asString() : id.toString();
    if (villainSide && effectId == "none") return std::nullopt;
    SlotShow show;
    show.effectId = effectId;
    const double turns = row.at(2).toNumber();
    // Turns of 3 give background 1 and "+3"; turns of 0 with a fourth entry of 5 give background 2
    // and "5". NaN turns fail the comparison and take the second branch too.
    if (turns > 0) {
        show.background = 1;
        show.amount = "+" + row.at(2).toString();
    } else {
        show.background = 2;
        show.amount = row.at(3).toString();
    }
    return show;
}

// The order sets the layering, since later children are drawn over earlier ones: background, bars,
// texts, icons. An exception while the background is made is traced and the other parts are still
// built.
void OverlayArenaPanel::init() {
    // The added-to-stage event can come again if the panel is taken off and put back; built_ keeps
    // that from adding a second set of children.
    if (built_ || disposed_) return;
    built_ = true;
    const auto hero = heroCharacterObject;
    const auto villain = villainCharacterObject;
    // 1. The background: names, levels, flags and stat icons, drawn once.
    try {
        DrawnClip clip = DrawnClip::make(kPanelClip);
        // A child the clip lacks is skipped and not recorded, so panelTexts_ lists just the texts
        // that were really set.
        auto put = [&](const char* child, const std::string& text) {
            ClipChild c = clip.child(child);
            if (!c.valid()) return;
            c.setText(text);
            panelTexts_.emplace_back(child, text);
        };
        put("heroCharacterNameText", hero ? hero->characterName : std::string());
        put("villainCharacterNameText", villain ? villain->characterName : std::string());
        put("heroCharacterLevelText", hero ? std::to_string(hero->characterLevel) : std::string());
        put("villainCharacterLevelText", villain ? std::to_string(villain->characterLevel) : std::string());
        // A missing record counts as level 0, so two missing ones give a tie.
        flags_ = levelFlagFrames(hero ? hero->characterLevel : 0, villain ? villain->characterLevel : 0);
        clip.child("heroLevelFlag").gotoAndStop(flags_[0]);
        clip.child("villainLevelFlag").gotoAndStop(flags_[1]);
        if (hero) clip.gotoLabel("heroTalentIcon", hero->getBestStat());
        if (villain) clip.gotoLabel("villainTalentIcon", villain->getBestStat());
        // The clip becomes a single image here, so texts, flags and talent icons must be set
        // before this call.
        OverlayPanelImage = Assets::convertToImage(clip, kPool, "overlayImage");
        addChild(OverlayPanelImage);
    } catch (const std::exception& e) {
        Trace::line(std::string("OverlayArenaPanel: no background (") + e.what() + ")");
    }
    // 2. and 3. The bars and their texts.
    buildBars();
    buildTexts();
    // 4. The first update.
    updateOverlay();
}

// Hands out the member itself by reference, so buildBars can fill it and updateSide can empty it.
// VillainArmour leaves the switch by break to reach the final return, which gives every path a
// value.
std::shared_ptr<MovieClip>& OverlayArenaPanel::barOf(Bar whichBar) {
    switch (whichBar) {
        case Bar::HeroHealth: return heroHealthBar;
        case Bar::VillainHealth: return villainHealthBar;
        case Bar::HeroStamina: return heroStaminaBar;
        case Bar::VillainStamina: return villainStaminaBar;
        case Bar::HeroArmour: return heroArmourBar;
        case Bar::VillainArmour: break;
    }
    return villainArmourBar;
}

// Borrows the switch of the non-const overload; the result goes back as a const reference, so
// callers cannot replace the bar through it.
const std::shared_ptr<MovieClip>& OverlayArenaPanel::barOf(Bar whichBar) const {
    return const_cast<OverlayArenaPanel*>(this)->barOf(whichBar);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

// Each bar has its own try, so a clip that fails costs that bar alone. Its member then stays null,
// which scaleBar, removeAssets and barFrameShown allow for.
void OverlayArenaPanel::buildBars() {
    Stage* s = stage();
    for (const BarPlace& p : kBars) {
        try {
            DrawnClip clip = DrawnClip::make(p.clip);
            auto bar = Assets::convertToMovieClip(clip, kPool, p.sequence, 1, kBarFrames);
            // The bar is a gauge, not an animation: paused, it keeps the frame scaleBar picks
            // instead of playing on when the juggler advances it.
            bar->pause();
            bar->setCurrentFrame(0);
            bar->setPosition(p.x, kBarY);
            if (s) s->juggler().add(bar);
            addChild(bar);
            // Moved last, because the juggler and addChild above still need the pointer.
            barOf(p.bar) = std::move(bar);
        } catch (const std::exception& e) {
            Trace::line(std::string("OverlayArenaPanel: no ") + std::string(p.field) + " (" + e.what() + ")");
        }
    }
}

void OverlayArenaPanel::buildTexts() {
    // Paired with kBars by index, so a change of order there must be made here as well, or texts
    // land under the wrong bars.
    const std::array<std::shared_ptr<TextField>*, 6> boxes{&heroHealth,     &villainHealth, &heroStamina,
                                                           &villainStamina, &heroArmour,    &villainArmour};
    for (std::size_t i = 0; i < kBars.size(); ++i) {
        // The starting text is a filler; updateSide replaces it for each side that has a record.
        auto tf = std::make_shared<TextField>(kTextW, kTextH, "1000/1000", std::string(kFont), kFontSize);
        tf->setHAlign(TextAlign::Center);
        tf->setVAlign(TextVAlign::Top);
        tf->setName(std::string(kBars[i].text));
        // The hero's health bar at 300 with offset 20 gets its box at 280, the armour bar at 210
        // with offset 14 at 196.
        tf->setPosition(kBars[i].x - kBars[i].textOffset, kTextY);
        tf->setTouchable(false);
        addChild(tf);
        *boxes[i] = std::move(tf);
    }
}

// Both records bring their stats up to date before anything is drawn from them. The icons come
// last, so their new image lies over the bars and texts.
void OverlayArenaPanel::updateOverlay() {
    if (disposed_) return;
    if (heroCharacterObject) heroCharacterObject->getCurrentStats(false);
    if (villainCharacterObject) villainCharacterObject->getCurrentStats(false);
    updateSide(false);
    updateSide(true);
    updateIcons();
}

// Does one fighter's half. A missing record leaves that half as it was, and a text or bar that
// does not exist is passed over.
void OverlayArenaPanel::updateSide(bool villainSide) {
    const auto& record = villainSide ? villainCharacterObject : heroCharacterObject;
    if (!record) return;
    const CharacterObject& r = *record;
    auto& health = villainSide ? villainHealth : heroHealth;
    auto& armour = villainSide ? villainArmour : heroArmour;
    auto& stamina = villainSide ? villainStamina : heroStamina;
    if (health) health->setText(ratio(r.currentHealth, r.maxHealth));
    if (armour) armour->setText(ratio(r.currentArmour, r.maxArmour));
    if (stamina) stamina->setText(ratio(r.currentStamina, r.maxStamina));
    const Bar armourBar = villainSide ? Bar::VillainArmour : Bar::HeroArmour;
    // With no armour to measure, words replace the "0/0" written just above and the bar goes. A
    // later call that still finds 0 meets a null bar and only writes the text.
    if (r.maxArmour == 0) {
        if (armour) armour->setText("No armour");
        if (auto& bar = barOf(armourBar)) {
            // Off the juggler before it is disposed, so the juggler does not go on advancing a
            // dead clip.
            if (Stage* s = stage()) s->juggler().remove(bar.get());
            bar->removeFromParent(true);
            bar.reset();
        }
    } else {
        scaleBar(armourBar, r.currentArmour, r.maxArmour);
    }
    scaleBar(villainSide ? Bar::VillainHealth : Bar::HeroHealth, r.currentHealth, r.maxHealth);
    scaleBar(villainSide ? Bar::VillainStamina : Bar::HeroStamina, r.currentStamina, r.maxStamina);
}

// Shows the level by choosing a frame; the bar's size does not change. The repeated pause keeps it
// still on the new frame.
void OverlayArenaPanel::scaleBar(Bar whichBar, int currentStat, int maxStat) {
    if (auto& bar = barOf(whichBar)) {
        bar->setCurrentFrame(barFrame(currentStat, maxStat));
        bar->pause();
    }
}

// Rebuilds the icons from nothing: all slots of both sides are set on one clip, which is then
// turned into one image. If that throws, the old image is already gone and the strip has no icons
// until the next update.
void OverlayArenaPanel::updateIcons() {
    if (disposed_) return;
    if (OverlayIcons) {
        OverlayIcons->removeFromParent(true);
        OverlayIcons.reset();
    }
    // Deleted only after the old image has left the display list, since that image draws from this
    // pack.
    TexturePack::deleteTexturePack(kPool, "overlayIcons");
    // Refilled with empty ids, which clears those of the last update and makes each slot number
    // below a valid index.
    heroIcons_.assign(kSlots, std::string());
    villainIcons_.assign(kSlots, std::string());
    try {
        DrawnClip clip = DrawnClip::make(kIconsClip);
        for (const bool villainSide : {false, true}) {
            const auto& record = villainSide ? villainCharacterObject : heroCharacterObject;
            // Without a record the rows are null, slotFor answers nullopt for every slot, and that
            // side's icons are all hidden.
            const Value rows = record ? record->effectsArray : Value::null();
            for (int i = 0; i < kSlots; ++i) {
                const std::string slotName =
                    std::string(villainSide ? "VeffectsIcon" : "HeffectsIcon") + std::to_string(i);
                ClipChild slot = clip.child(slotName);
                if (!slot.valid()) continue;
                const auto show = slotFor(rows, i, villainSide);
                if (!show) {
                    slot.setVisible(false);
                    continue;
                }
                slot.setVisible(true);
                // An effect without a label is traced but not hidden: its slot still gets
                // background and amount, and its id is still recorded.
                if (!clip.gotoLabel(slotName, show->effectId)) {
                    Trace::line("OverlayArenaPanel: no icon for the effect " + show->effectId);
                }
                slot.child("iconBG").gotoAndStop(show->background);
                if (ClipChild amt = slot.child("effectAmt"); amt.valid()) amt.setText(show->amount);
                (villainSide ? villainIcons_ : heroIcons_)[static_cast<std::size_t>(i)] = show->effectId;
            }
        }
        OverlayIcons = Assets::convertToImage(clip, kPool, "overlayIcons");
        // Added to the position the image came with, not put in its place, so any offset from the
        // conversion is kept.
        OverlayIcons->setPosition(OverlayIcons->x() + kIconsX, OverlayIcons->y() + kIconsY);
        addChild(OverlayIcons);
    } catch (const std::exception& e) {
        Trace::line(std::string("OverlayArenaPanel: no effect icons (") + e.what() + ")");
    }
}

// Needs the panel still on the stage and the bar members still set, because it takes the bars off
// the stage's juggler. The textures go after that.
void OverlayArenaPanel::removeAssets() {
    arenaScreen.reset();
    Stage* s = stage();
    for (const BarPlace& p : kBars) {
        if (auto& bar = barOf(p.bar); bar && s) s->juggler().remove(bar.get());
    }
    TexturePack::deleteTexturePack(kPool);
}

// The order matters: removeAssets needs stage and bars, so it runs before children and members are
// dropped. A second call returns at once.
void OverlayArenaPanel::killMe() {
    if (disposed_) return;
    removeAssets();
    // From here on init, updateOverlay and updateIcons return without doing anything, so a late
    // call cannot rebuild parts of a dead panel.
    disposed_ = true;
    removeEventListeners();
    // Tweens on the panel itself are dropped, so none moves it after it is taken apart.
    BTween::removeTargetFromCue(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    removeChildren(0, -1, true);
    heroHealthBar.reset();
    villainHealthBar.reset();
    heroStaminaBar.reset();
    villainStaminaBar.reset();
    heroArmourBar.reset();
    villainArmourBar.reset();
    OverlayPanelImage.reset();
    OverlayIcons.reset();
    // Last, because the parent may hold the final reference to the panel; no member is touched
    // afterwards.
    removeFromParent(true);
}

// Finds a box by the name buildTexts gave it. An unknown name and a box not built yet both give an
// empty string.
std::string OverlayArenaPanel::textOf(std::string_view box) const {
    for (const auto* tf : {&heroHealth, &villainHealth, &heroArmour, &villainArmour, &heroStamina, &villainStamina}) {
        if (*tf && (*tf)->name() == box) return (*tf)->text();
    }
    return {};
}

// -1 means there is no bar, for instance after updateSide removed it for a fighter without armour;
// real frames start at 0.
int OverlayArenaPanel::barFrameShown(Bar whichBar) const {
    const auto& bar = barOf(whichBar);
    return bar ? bar->currentFrame() : -1;
}

// Lists the names getField answers, so a field added to one belongs in the other. The six bars add
// two names each, one for the frame and one for the text.
std::vector<std::string> OverlayArenaPanel::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    names.insert(names.end(), {"built", "heroLevelFlag", "villainLevelFlag", "heroIcons", "villainIcons",
                               "hasHeroArmourBar", "hasVillainArmourBar", "panelTexts", "heroCharacterObject",
                               "villainCharacterObject", "arenaScreen", "OverlayPanelImage", "OverlayIcons"});
    for (const auto& p : kBars) {
        names.emplace_back(p.field);
        names.emplace_back(p.text);
    }
    return names;
}

// The panel's own names are tried first and the rest go to Sprite, so a name used in both gives
// the panel's value.
std::optional<Value> OverlayArenaPanel::getField(std::string_view name) const {
    if (name == "built") return Value(built_);
    if (name == "heroCharacterObject") return recordRef(heroCharacterObject);
    if (name == "villainCharacterObject") return recordRef(villainCharacterObject);
    // Held weakly, so the screen may be gone by now; lock then yields a null pointer.
    if (name == "arenaScreen") return displayRef(arenaScreen.lock());
    if (name == "OverlayPanelImage") return displayRef(OverlayPanelImage);
    if (name == "OverlayIcons") return displayRef(OverlayIcons);
    if (name == "heroLevelFlag") return Value(static_cast<std::int64_t>(flags_[0]));
    if (name == "villainLevelFlag") return Value(static_cast<std::int64_t>(flags_[1]));
    if (name == "hasHeroArmourBar") return Value(heroArmourBar != nullptr);
    if (name == "hasVillainArmourBar") return Value(villainArmourBar != nullptr);
    if (name == "heroIcons" || name == "villainIcons") {
        Value list = Value::array();
        // Empty slots are left out, so a position in the list is not a slot number: icons in slots
        // 0 and 2 give a list of two.
        for (const auto& id : name == "heroIcons" ? heroIcons_ : villainIcons_)
            if (!id.empty()) list.push(Value(id));
        return list;
    }
    if (name == "panelTexts") {
        Value rec = Value::object();
        for (const auto& [child, text] : panelTexts_) rec.set(child, Value(text));
        return rec;
    }
    for (const auto& p : kBars) {
        // A bar's name gives its current frame as a number, not the clip itself.
        if (name == p.field) return Value(static_cast<std::int64_t>(barFrameShown(p.bar)));
        if (name == p.text) return Value(textOf(p.text));
    }
    return Sprite::getField(name);
}

}  // namespace gld
