/*
 * Plays the title sequence and then offers the main buttons. Each stage starts the next: the
 * castles spring up, the end of the left one's tween brings in the knights, the end of one
 * knight's drop brings in the logo, and a timer started with the logo shows the buttons. Where a
 * picture that leads on can't be drawn, another path continues the sequence, so the player still
 * reaches the buttons. Taps are told apart by button name, and most of them lead to another menu.
 */
#include "game/frontend/MainMenu.h"

#include <exception>

#include "game/frontend/DisplayRef.h"
#include "game/core/ButtonName.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/MenuRoot.h"
#include "game/saves/amfPHP.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DuzarButton.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

// Silent when the sound manager is gone, so callers needn't check for it.
void playSound(const ScreenContext& c, const char* id) {
    if (auto s = c.sounds.lock()) s->playSound(id);
}

// Tests the type before the length, so a value that isn't a list counts as no knights. This
// decides whether "Load Character" is dimmed.
bool hasSavedKnights() {
    const Value& list = GlobalVars::mySavedCharacters;
    return list.isArray() && list.length() > 0;
}

}  // namespace

std::string MainMenu::versionText() { return "Version " + GlobalVars::gameVersion + " " + GlobalVars::gameProfile; }

// Draws one frame of a clip, passing it as both first and last frame. Texts and visibility are set
// before the conversion, since they become part of the picture. On failure it logs and returns
// null, so callers must test the result.
std::shared_ptr<Image> MainMenu::picture(std::string_view clipName, std::string_view sequence, int frame) {
    try {
        DrawnClip clip = DrawnClip::make(clipName);
        if (clipName == "MainMenuImage") writeText(clip, "versionText", versionText());
        if (clipName == "LogoGaldimereMC") clip.child("betaText").setVisible(GlobalVars::debugMode);
        return Assets::convertToImage(clip, section, sequence, frame, frame);
    } catch (const std::exception& e) {
        Trace::line("title screen: " + std::string(clipName) + " not drawn: " + e.what());
        return nullptr;
    }
}

void MainMenu::setupScreen() { drawScreen(); }

void MainMenu::drawScreen() {
    outdoors = false;
    if (auto home = root()) home->createGameBG();
    // Must be set before the first call of picture(), which passes it on to the conversion;
    // clickHandler compares against it too.
    section = "mainMenu";
    screenBG = picture("MainMenuImage", "screenImage");
    if (screenBG) addChild(screenBG);
    GameCenterInterface::showDeferredSignIn();
    addPopupCastles();
}

// Starts the sequence. The left castle's tween calls addZuvuzes when it ends, while the right one
// starts after its own pause and leads to nothing further.
void MainMenu::addPopupCastles() {
    snippets::shakeScreen(10, 10, 20, self());
    playSound(context(), "armoury");
    titleCastleIsolatedA_Image = picture("TitleCastleIsolatedMC", "titleCastleIsolatedAMC", 1);
    titleCastleIsolatedB_Image = picture("TitleCastleIsolatedMC", "titleCastleIsolatedBMC", 2);
    if (titleCastleIsolatedA_Image) {
        // The position is worked out from the visible area handed to the callback, not from fixed
        // stage numbers: with a left edge at 0 the castle stands at -10, slightly off the screen.
        pinToScreen(titleCastleIsolatedA_Image,
                    [](DisplayObject& c, const Rectangle& v) { c.setPosition(v.left() - 10, 610); });
        titleCastleIsolatedA_Image->setScaleY(0);
        addChild(titleCastleIsolatedA_Image);
        auto t = BTween::create(titleCastleIsolatedA_Image, kCastleTicks, BTween::EASE_OUT_ELASTIC);
        t->animate("scaleY", 1);
        t->onComplete = bound(&MainMenu::addZuvuzes);
        t->start();
    } else {
        // Without the left castle nothing would lead on to the knights.
        timers.setTimeout(1000, bound(&MainMenu::addZuvuzes));
    }
    if (titleCastleIsolatedB_Image) {
        pinToScreen(titleCastleIsolatedB_Image,
                    [](DisplayObject& c, const Rectangle& v) { c.setPosition(v.width - c.width() + 12, 610); });
        titleCastleIsolatedB_Image->setScaleY(0);
        addChild(titleCastleIsolatedB_Image);
        auto t = BTween::create(titleCastleIsolatedB_Image, kCastleTicks, BTween::EASE_OUT_ELASTIC, kRightCastlePause);
        t->animate("scaleY", 1);
        t->start();
    }
    playSound(context(), "miss1");
    // Spaces the two impact sounds, the first of which plays at once.
    timers.setTimeout(kMiss2Ms, bound(&MainMenu::playMiss2));
}

void MainMenu::playMiss2() { playSound(context(), "miss2"); }

void MainMenu::addZuvuzes() {
    // Lets the knights in once, whichever of the tween and the timer gets here.
    if (zuvuzesAdded_) return;
    zuvuzesAdded_ = true;
    titleZuvuzeA_Image = picture("TitleZuvuzesMC", "titleZuvuze_A", 1);
    titleZuvuzeB_Image = picture("TitleZuvuzesMC", "titleZuvuze_B", 2);
    // The image is a reference to the member, which was filled just above, so the loop works on
    // the members themselves and sees a null where drawing failed.
    struct Drop {
        std::shared_ptr<Image>& image;
        double x;
        bool leadsOn;
    };
    for (Drop d :
         {Drop{titleZuvuzeA_Image, GlobalVars::stageW - 150.0, false}, Drop{titleZuvuzeB_Image, 150.0, true}}) {
        if (!d.image) {
            // The second knight carries the sequence on. If he has no picture there is no tween to
            // wait for, so the logo is called directly; the first knight can be left out without
            // effect.
            if (d.leadsOn) addLogo();
            continue;
        }
        d.image->setPosition(d.x, GlobalVars::stageH - 280);
        // Starts at three times the size and shrinks to normal, which makes the knight seem to
        // drop onto the screen.
        d.image->setScale(3);
        addChild(d.image);
        auto t = BTween::create(d.image, kKnightTicks, BTween::LINEAR);
        t->scaleTo(1);
        if (d.leadsOn) t->onComplete = bound(&MainMenu::addLogo);
        t->start();
    }
}

void MainMenu::addLogo() {
    // A logo already on the screen means this stage has run, so the confetti and the button timer
    // aren't started again.
    if (logoImage) return;
    logoImage = picture("LogoGaldimereMC", "logoMC");
    if (logoImage) {
        logoImage->setPosition(GlobalVars::stageWC, GlobalVars::stageHC - 80);
        logoImage->setScale(0.1);
        addChild(logoImage);
        auto t = BTween::create(logoImage, kLogoTicks, BTween::EASE_OUT_ELASTIC);
        t->scaleTo(1);
        t->start();
    }
    if (auto layer = GlobalVars::TopPDparticleLayer)
        layer->addParticle(2, GlobalVars::stageWC, 610, PEXParticles::CONFETTI, kConfettiSeconds);
    // Stands outside the logo's block, so the buttons come even when the logo could not be drawn.
    t1 = timers.setTimeout(kButtonsMs, bound(&MainMenu::showCompletedTitleScreen));
}

void MainMenu::showCompletedTitleScreen() { activateButtons(); }

std::shared_ptr<DuzarButton> MainMenu::addButton(const std::string& name, const std::string& label, int style, double x,
                                                 double y) {
    auto b = DuzarButton::create(name, label, clickHandlerFn(), style);
    b->setName(name);
    b->setPosition(x, y);
    addChild(b);
    return b;
}

// Clears the earlier buttons before building new ones, so it can be called repeatedly. On a screen
// that is being removed it stops after the clearing.
void MainMenu::activateButtons() {
    deactivateButtons();
    if (flagForRemoval || tornDown()) return;
    addSocialButtons();
    // "Load Character" sits 74 above this line and the other three on it. On a stage 768 high that
    // gives 614 and 688.
    const double bottomY = GlobalVars::stageH - 80;
    // Holds a pointer to the member each button is stored in, so one loop can create, place and
    // store all four.
    struct Main {
        std::shared_ptr<DuzarButton> MainMenu::*button;
        const char* name;
        const char* label;
        double offset;
        double y;
    };
    const Main buttons[] = {
        {&MainMenu::buttonCreateCharacter, "buttonCreateCharacter", "New Character", 0, bottomY},
        {&MainMenu::buttonLoadGame, "buttonLoadGame", "Load Character", 0, bottomY - 74},
        {&MainMenu::buttonSettings, "buttonSettings", "Settings", -250, bottomY},
        {&MainMenu::buttonCredits, "buttonCredits", "Credits", 250, bottomY},
    };
    for (const Main& m : buttons) {
        auto b = DuzarButton::create(m.name, m.label, clickHandlerFn(), DuzarButton::RECTANGLE);
        b->setName(m.name);
        // Subtracting half the width centres the button on its offset: with a centre of 512, an
        // offset of -250 and a width of 200, x is 162.
        b->setPosition(GlobalVars::stageWC + m.offset - b->width() / 2, m.y);
        b->setAlpha(0);
        addChild(b);
        // Without saved knights the button fades in only part of the way, and clickHandler asks
        // isDimmed before following it.
        const bool dim = m.button == &MainMenu::buttonLoadGame && !hasSavedKnights();
        auto t = BTween::create(b, kButtonFadeTicks, BTween::EASE_IN);
        t->fadeTo(dim ? kLoadDimAlpha : 1);
        t->start();
        this->*m.button = std::move(b);
    }
}

void MainMenu::addSocialButtons() {
    struct Link {
        std::shared_ptr<Image> MainMenu::*icon;
        std::shared_ptr<DuzarButton> MainMenu::*button;
        const char* clip;
        const char* sequence;
        const char* name;
        double fromLeft, y, ticks;
    };
    const Link links[] = {
        {&MainMenu::buttonFB, &MainMenu::buttonFacebook, "ButtonFacebookMC", "buttonFBMC", "buttonFacebook", 20, 20,
         60},
        {&MainMenu::buttonTW, &MainMenu::buttonTwitter, "ButtonTwitterMC", "buttonTWMC", "buttonTwitter", 110, 26, 36},
    };
    for (const Link& l : links) {
        // Captures the numbers by value, so the callback doesn't depend on the loop variable once
        // this pass is over.
        const auto place = [fromLeft = l.fromLeft, y = l.y](DisplayObject& o, const Rectangle& v) {
            o.setPosition(v.left() + fromLeft, y);
        };
        auto icon = picture(l.clip, l.sequence);
        if (icon) {
            pinToScreen(icon, place);
            icon->setScale(0);
            addChild(icon);
            auto t = BTween::create(icon, l.ticks, BTween::EASE_OUT_ELASTIC);
            t->scaleTo(1);
            t->start();
        }
        this->*l.icon = icon;
        // The icon is just a picture; an invisible button of 80 by 80 at the same place takes the
        // tap. It is made even if the icon could not be drawn.
        auto b = addButton(l.name, "", DuzarButton::INVISIBLE, 0, l.y);
        pinToScreen(b, place);
        b->setWidth(80);
        b->setHeight(80);
        this->*l.button = std::move(b);
    }
    if (GlobalVars::gameProfile == "ios" && GameCenterInterface::leaderboardsAvailable()) {
        buttonLeaderboards = addButton(std::string(ButtonName::MISC), "Leaderboards", DuzarButton::ROUND, 0, 70);
        // addButton has named it after ButtonName::MISC, but clickHandler looks for this name, so
        // it is replaced.
        buttonLeaderboards->setName("buttonLeaderboards");
        // Sets x alone, which is why addButton got 0 for x and the real 70 for y.
        pinToScreen(buttonLeaderboards, [](DisplayObject& b, const Rectangle& v) { b.setX(v.right() - 80); });
    }
}

// Stops each button's tween before removing it, as a fade may still be running. Moving the pointer
// out empties the member first, so a second call finds nothing to do. The icons need a loop of
// their own because their members have another type.
void MainMenu::deactivateButtons() {
    for (auto member : {&MainMenu::buttonCreateCharacter, &MainMenu::buttonLoadGame, &MainMenu::buttonSettings,
                        &MainMenu::buttonCredits, &MainMenu::buttonFacebook, &MainMenu::buttonTwitter,
                        &MainMenu::buttonLeaderboards}) {
        if (auto b = std::move(this->*member)) {
            BTween::removeTargetFromCue(b);
            b->removeFromParent(true);
        }
        (this->*member).reset();
    }
    for (auto member : {&MainMenu::buttonFB, &MainMenu::buttonTW}) {
        if (auto icon = std::move(this->*member)) {
            BTween::removeTargetFromCue(icon);
            icon->removeFromParent(true);
        }
        (this->*member).reset();
    }
}

void MainMenu::clickHandler(const Touch& touch) {
    // Ignores taps that arrive once another menu has become current. The name is compared with its
    // first letter lowered: "MainMenu" becomes "mainMenu", which equals section.
    if (snippets::firstToLower(GlobalVars::currentMenuName) != section) return;
    const DisplayObject* target = touch.target();
    const std::string name = target ? target->name() : std::string();
    const std::string here(MenuName::MAIN_MENU);
    // Fades the tapped button as feedback, then navigates, naming this menu as the one being left.
    auto dimAndGo = [&](const std::shared_ptr<DuzarButton>& b, std::string_view to) {
        if (b) b->setAlpha(kTappedAlpha);
        navMenuTo(std::string(to), here);
    };
    if (name == "buttonCreateCharacter") {
        if (isDimmed(touch)) return;
        dimAndGo(buttonCreateCharacter, MenuName::NAME_CHARACTER_MENU);
    } else if (name == "buttonLoadGame") {
        if (isDimmed(touch)) return;
        dimAndGo(buttonLoadGame, MenuName::LOADGAME_MENU);
    } else if (name == "buttonSettings") {
        dimAndGo(buttonSettings, MenuName::CHARACTER_SHEET_MENU);
    } else if (name == "buttonCredits") {
        dimAndGo(buttonCredits, MenuName::CREDITS_MENU);
    } else if (name == "buttonFacebook") {
        // Links are opened through the save service object; if that is gone, the tap does nothing.
        if (auto amf = context().saves.lock()) amf->doNavURL(GlobalVars::studioSocialPageLink, "_self");
    } else if (name == "buttonTwitter") {
        if (auto amf = context().saves.lock()) amf->doNavURL(GlobalVars::developerSocialPageLink, "_self");
    } else if (name == "buttonLeaderboards") {
        showLeaderboards();
    }
}

void MainMenu::showLeaderboards() {
    if (auto gc = GlobalVars::gameCenterInterface) gc->showLeaderboard();
}

// Stops the tweens before dropping the pictures. Two of them have a completion callback that would
// otherwise bring in the next stage on a screen that is closing.
void MainMenu::removeAssets() {
    for (auto member : {&MainMenu::titleCastleIsolatedA_Image, &MainMenu::titleCastleIsolatedB_Image,
                        &MainMenu::titleZuvuzeA_Image, &MainMenu::titleZuvuzeB_Image, &MainMenu::logoImage}) {
        if (auto p = std::move(this->*member)) BTween::removeTargetFromCue(p);
        (this->*member).reset();
    }
    // Covers tweens that run on the screen itself rather than on one of its pictures.
    BTween::removeTargetFromCue(self());
    screenBG.reset();
}

// ---- Fields for scripts ----

std::vector<std::string> MainMenu::fieldNames() const {
    std::vector<std::string> names = BaseMenu::fieldNames();
    names.insert(names.end(),
                 {"buttonCreateCharacter", "buttonLoadGame", "buttonSettings", "buttonCredits", "buttonFacebook",
                  "buttonTwitter", "buttonLeaderboards", "buttonFB", "buttonTW", "titleCastleIsolatedA_Image",
                  "titleCastleIsolatedB_Image", "titleZuvuzeA_Image", "titleZuvuzeB_Image", "logoImage"});
    return names;
}

// Names not matched here go to BaseMenu. A new field needs an entry both here and in fieldNames,
// or it is either unlisted or unreadable.
std::optional<Value> MainMenu::getField(std::string_view name) const {
    if (name == "buttonCreateCharacter") return displayRef(buttonCreateCharacter);
    if (name == "buttonLoadGame") return displayRef(buttonLoadGame);
    if (name == "buttonSettings") return displayRef(buttonSettings);
    if (name == "buttonCredits") return displayRef(buttonCredits);
    if (name == "buttonFacebook") return displayRef(buttonFacebook);
    if (name == "buttonTwitter") return displayRef(buttonTwitter);
    if (name == "buttonLeaderboards") return displayRef(buttonLeaderboards);
    if (name == "buttonFB") return displayRef(buttonFB);
    if (name == "buttonTW") return displayRef(buttonTW);
    if (name == "titleCastleIsolatedA_Image") return displayRef(titleCastleIsolatedA_Image);
    if (name == "titleCastleIsolatedB_Image") return displayRef(titleCastleIsolatedB_Image);
    if (name == "titleZuvuzeA_Image") return displayRef(titleZuvuzeA_Image);
    if (name == "titleZuvuzeB_Image") return displayRef(titleZuvuzeB_Image);
    if (name == "logoImage") return displayRef(logoImage);
    return BaseMenu::getField(name);
}

}  // namespace gld

GLD_REGISTER_SCREEN(MainMenu)
