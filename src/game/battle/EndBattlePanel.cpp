/*
 * Shows a duel's result and pays its rewards into the player's record. Being added to the stage
 * starts it: a win shows the stars first and the details on a timer, while a loss goes straight to
 * the details. `compose` fixes the final amounts and lines once, `credit` pays them once when the
 * details arrive or earlier through `creditNow`, and the experience bar then fills if experience
 * was paid. The static rule functions work on their arguments alone, apart from the two streak
 * counters handed in by reference. Timer and tween callbacks hold weak pointers, and `disposed_`
 * turns late ones away after `killMe`.
 */
#include "game/battle/EndBattlePanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/core/SoundManager.h"
#include "game/core/snippets.h"
#include "game/menu/BaseMenu.h"
#include "game/menu/MenuRoot.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"
#include "game/toolkit/Assets.h"
#include "game/btween/BTween.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/DrawnEffectIds.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "game/widgets/MiniText.h"
#include "platform/base/Trace.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {
namespace {

// Names with Ticks or Delay count tween ticks, whereas the `...AfterMs` functions below give
// milliseconds for the timers.
constexpr int kStarTweenTicks = 60;
// Entry i - 1 is the delay of star i, for results of up to five stars.
constexpr std::array<int, 5> kStarDelays{76, 130, 195, 255, 450};
constexpr double kStarsRowGap = 142;
constexpr double kPrizeGap = 30;
// The details start at this y and rise to 150 above the foot of the stage.
constexpr double kDetailsStartY = 2000;
constexpr int kDetailsRiseTicks = 60;
constexpr int kDetailsRiseDelay = 60;
constexpr int kFillDelay = 60;
constexpr double kXpBarX = 50;
constexpr double kXpBarFoot = 40;
constexpr int kJellyfishPicture = 23;
constexpr int kSparklerPicture = 40;
constexpr double kSparklerSeconds = 0.3;
constexpr double kEmitterSpread = 45;

// Without a sound manager both helpers do nothing, so the panel also runs silently.
void play(const std::string& id, double volume = 1, int repeats = 1) {
    if (auto s = GlobalVars::gameSounds) s->playSound(id, volume, repeats);
}
void stop(const std::string& id) {
    if (auto s = GlobalVars::gameSounds) s->stopSound(id);
}
double stageW() { return GlobalVars::stageW; }
double stageH() { return GlobalVars::stageH; }

}  // namespace

std::shared_ptr<EndBattlePanel> EndBattlePanel::create(bool victory, int stars, int xpWon, int goldWon,
                                                       std::string heading, std::string subheading,
                                                       std::string starsText,
                                                       std::shared_ptr<CharacterObject> opponent) {
    return std::make_shared<EndBattlePanel>(victory, stars, xpWon, goldWon, std::move(heading), std::move(subheading),
                                            std::move(starsText), std::move(opponent));
}

EndBattlePanel::EndBattlePanel(bool v, int s, int xp, int gold, std::string heading, std::string subheading,
                               std::string sText, std::shared_ptr<CharacterObject> opponent)
    : victory(v),
      stars(s),
      xpWon(xp),
      goldWon(gold),
      headingString(std::move(heading)),
      subheadingString(std::move(subheading)),
      starsText(std::move(sText)) {
    setName("endbattlePanel");
    // The flag is copied now, so a later change to the knight's record does not alter the wording
    // of the result.
    if (auto knight = GlobalVars::myCharacterObject) finalWin = knight->tournamentBossFight;
    // The opponent is read for a win only: after a loss the duel screen has cleared him.
    if (victory) villain_ = opponent ? std::move(opponent) : GlobalVars::villainCharacterObject;
    // The root outlives any screen that is current now (the victory screen closes at once).
    if (auto current = GlobalVars::currentMenu) root_ = current->context().root;
    // The listener captures `this` because `shared_from_this` cannot be used until the constructor
    // has finished and a shared pointer owns the panel.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

EndBattlePanel::~EndBattlePanel() = default;

// Needs a panel owned by a shared pointer, which `create` provides. Callbacks lock the result, so
// a pending timer or tween does not keep the panel alive.
std::weak_ptr<EndBattlePanel> EndBattlePanel::weak() {
    return std::static_pointer_cast<EndBattlePanel>(shared_from_this());
}

// ---- Rules ----

double EndBattlePanel::detailsAfterMs(int stars) {
    if (stars > 5) return 3000;
    // Three stars give 1000 + 2400 = 3400 ms; five give 1000 + 4000 + 400 = 5400 ms.
    return 1000 + 800 * stars + (stars == 5 ? 400 : 0);
}

double EndBattlePanel::starsExitAfterMs(int stars) {
    if (stars > 5) return 4000;
    // Three stars leave after 6000 ms, when the details have been started at 3400 ms, so the two
    // overlap on screen.
    return 3000 + 1000 * stars;
}

int EndBattlePanel::starDelayTicks(int stars, int i) {
    // The fraction is cut off: star 1 waits 4 ticks, star 2 waits 9 and star 3 waits 13.
    if (stars > 5) return static_cast<int>(4.5 * i);
    // Keeps the table index below within 0 to 4.
    if (i < 1 || i > 5) return 0;
    return kStarDelays[static_cast<std::size_t>(i - 1)];
}

// Returns exactly one place per star, which lets `showStarsBar` index the list by i - 1. With barX
// 500 and a stage 1000 wide, a row starts at x 160 and the edge test is 875. The 25th star lands
// at 880 and closes the row, so star 26 starts again at 160, 30 lower.
std::vector<EndBattlePanel::StarPlace> EndBattlePanel::prizeStarPlaces(int stars, double barX, double barY,
                                                                       double stageWidth) {
    std::vector<StarPlace> out;
    const double x0 = barX - 340;
    double x = x0;
    double y = barY - 150;
    for (int i = 1; i <= stars; ++i) {
        out.push_back({x, y});
        if (x > stageWidth - 125) {  // this star was placed beyond the edge: the row ends with it
            x = x0;
            y += kPrizeGap;
        } else {
            x += kPrizeGap;
        }
    }
    return out;
}

double EndBattlePanel::xpBarHeight(int currentXP, int nextXP) {
    double p = snippets::get_percentage(currentXP, nextXP);
    // Clamping does not remove a NaN, so a percentage that is not finite becomes an empty bar
    // first.
    if (!std::isfinite(p)) p = 0;
    return std::clamp(p, 0.0, 100.0) * kBarWidthFull;
}

// Expects the experience from before the prize is added. With 80 held, 30 won and 100 needed, 110
// reaches the limit and the target is the full bar; with 10 won the target is the share for 90,
// cut to a whole number. The result lies between 0 and the frame's height.
int EndBattlePanel::xpFillTarget(int currentXP, int xpWon, int nextXP, double frameHeight) {
    double target = kXpBarFull;
    // The sum is made in 64 bits so that two large int values cannot overflow.
    if (static_cast<long long>(currentXP) + xpWon < nextXP) {
        const double p = snippets::get_percentage(static_cast<double>(currentXP) + xpWon, nextXP);
        target = std::isfinite(p) ? std::trunc(p * kBarWidthFull) : 0;
    }
    return static_cast<int>(std::max(0.0, std::min(target, frameHeight)));
}

// Later rules overwrite earlier lines, so the order matters: doubling, level-up, maximum level,
// then the waiting tournament. The knight is read and not changed; the raised amounts go back in
// the result for `compose` to store.
EndBattlePanel::Lines EndBattlePanel::composeLines(bool victory, int stars, int xpWon, int goldWon,
                                                   const std::string& starsText, bool finalWin,
                                                   const CharacterObject& knight) {
    Lines l;
    l.xp = xpWon;
    l.gold = goldWon;
    if (victory) {
        if (knight.hasEquippedItem("entourage", Entourage::HERALD) > 0) {
            l.herald = true;
            // Rounded up to whole gold: 101 becomes 121.2 and pays 122.
            l.gold = static_cast<int>(std::ceil(goldWon * 1.2));
        }
        l.xpLine = "You earned " + std::to_string(l.xp) + " xp.";
        if (knight.hasEquippedItem("battle", SpecialItems::XP_DOUBLER) > 0) {
            l.doubler = true;
            // Doubled before the level test, so the extra counts: with 70 held and 100 needed,
            // winning 20 falls short at 90, but doubled to 40 it reaches 110.
            l.xp *= 2;
            l.xpLine = "You earned " + std::to_string(l.xp) + " xp (XP DOUBLED!)";
        }
        if (static_cast<long long>(knight.currentXP) + l.xp >= knight.nextXP) {
            l.xpLine += " You have levelled up!";
            l.levelUp = true;
        }
        // At the maximum level the level-up found above is withdrawn and its line replaced;
        // `credit` pays no experience in that case either.
        if (knight.characterLevel >= knight.maxCharacterLevel) {
            l.levelUp = false;
            l.xpLine = "You have reached the maximum character level for the game.";
        }
        if (finalWin)
            l.goldLine = "You won " + std::to_string(l.gold) + " gold and " + std::to_string(stars) + " stars.";
        else l.goldLine = std::to_string(l.gold) + " gold won. " + starsText;
    } else {
        l.xpLine = "You did not earn any xp.";
        l.goldLine = std::to_string(l.gold) + " gold was left to your estate as a consolation prize.";
    }
    // Comes last and applies to losses too. It is the same condition under which `credit`
    // withholds the experience of a win.
    if (knight.readyForTournament && !knight.tournamentInProgress) l.xpLine = "Enter the tournament to earn more XP!";
    return l;
}

// Collects the entries without awarding them. The win and loss counts are taken as the record
// holds them; nothing here adds the current battle. The streak counters are updated in place, so
// calling this twice for one battle would count it twice.
std::vector<Achievements::Entry> EndBattlePanel::achievementsFor(bool victory, int stars, const CharacterObject& k,
                                                                 const CharacterObject* villain, int& fiveStars,
                                                                 int& oneStars) {
    using A = Achievements;
    std::vector<A::Entry> out;
    if (victory && villain) {
        if (villain->characterName == "Cindervale") out.push_back(A::CINDERVALE);
        if (villain->zuvuzeOfLegend) {
            out.push_back(A::WIN_TOURNAMENT);
            if (k.currentTournament == 15) out.push_back(A::WIN_ALL_TOURNAMENTS);
        }
    }
    struct Count {
        int at;
        A::Entry entry;
    };
    // An entry is offered when the count equals its mark, not when it has passed it: 10 wins match
    // the first mark, 11 match none.
    auto offer = [&out](int value, std::initializer_list<Count> table) {
        for (const Count& c : table)
            if (value == c.at) out.push_back(c.entry);
    };
    offer(k.winningStreak,
          {{5, A::WIN_5_IN_A_ROW}, {10, A::WIN_10_IN_A_ROW}, {25, A::WIN_25_IN_A_ROW}, {50, A::WIN_50_IN_A_ROW}});
    offer(k.wins, {{10, A::WIN_10_BATTLES},
                   {25, A::WIN_25_BATTLES},
                   {50, A::WIN_50_BATTLES},
                   {100, A::WIN_100_BATTLES},
                   {500, A::WIN_500_BATTLES},
                   {1000, A::WIN_1000_BATTLES}});
    offer(k.losingStreak,
          {{5, A::LOSE_5_IN_A_ROW}, {10, A::LOSE_10_IN_A_ROW}, {25, A::LOSE_25_IN_A_ROW}, {50, A::LOSE_50_IN_A_ROW}});
    offer(k.losses, {{10, A::LOSE_10_BATTLES},
                     {25, A::LOSE_25_BATTLES},
                     {50, A::LOSE_50_BATTLES},
                     {100, A::LOSE_100_BATTLES},
                     {500, A::LOSE_500_BATTLES},
                     {1000, A::LOSE_1000_BATTLES}});
    offer(k.wins + k.losses, {{25, A::FIGHT_25_BATTLES},
                              {50, A::FIGHT_50_BATTLES},
                              {100, A::FIGHT_100_BATTLES},
                              {500, A::FIGHT_500_BATTLES},
                              {1000, A::FIGHT_1000_BATTLES}});
    if (stars == 5) {
        // The entry comes on the step from 4 to 5, and a sixth such result adds nothing. A result
        // with another number of stars, more than five included, sets the count back to 0.
        if (++fiveStars == 5) out.push_back(A::FIVE_STARS_STREAK_5);
    } else {
        fiveStars = 0;
    }
    if (stars == 1) {
        if (++oneStars == 5) out.push_back(A::ONE_STARS_STREAK_5);
    } else {
        oneStars = 0;
    }
    return out;
}

// ---- The show ----

void EndBattlePanel::start() {
    // Being added to the stage again must not restart the show. `started_` also closes the panel's
    // own fields to `setField`.
    if (started_ || disposed_) return;
    started_ = true;
    // A result a script turned into a win before the start reads the opponent now.
    if (victory && !villain_) villain_ = GlobalVars::villainCharacterObject;
    stop("BattleTheme1");
    stop("BattleTheme2");
    if (victory) {
        showStarsBar();
        timers_.setTimeout(detailsAfterMs(stars), [w = weak()] {
            if (auto p = w.lock()) p->showDetails();
        });
    } else {
        play("Farce");
        showDetails();
    }
}

void EndBattlePanel::showStarsBar() {
    phase_ = "stars";
    const double barX = stageW() / 2;
    const double barY = stageH() / 2 - 100;
    // A bar that cannot be built is traced and skipped; the stars and the exit timer do not depend
    // on it.
    try {
        DrawnClip bar = DrawnClip::make("StarsBar");
        if (ClipChild t = bar.child("victoryText"); t.valid()) t.setText(starsText);
        texts_.emplace_back("victoryText", starsText);
        starsBar_ = Assets::convertToImage(bar, kPool, "starsBar");
        starsBar_->setPosition(barX, barY);
        addChild(starsBar_);
    } catch (const std::exception& e) {
        Trace::line(std::string("EndBattlePanel: no stars bar (") + e.what() + ")");
    }
    const bool prize = stars > 5;
    const auto places = prize ? prizeStarPlaces(stars, barX, barY, stageW()) : std::vector<StarPlace>{};
    if (prize) play("wonStar5");
    for (int i = 1; i <= stars; ++i) {
        std::shared_ptr<Image> star;
        try {
            DrawnClip clip = DrawnClip::make("StarBig");
            star = Assets::convertToImage(clip, kPool, "starsBig");
        } catch (const std::exception& e) {
            Trace::line(std::string("EndBattlePanel: no star (") + e.what() + ")");
            // The other stars use the same clip, so the loop ends here instead of tracing the same
            // failure again. Stars already added stay.
            break;
        }
        star->setName("starBig" + std::to_string(i));
        // Invisible until its own tween fades it in after the star's delay.
        star->setAlpha(0);
        double x = 0, y = 0;
        if (prize) {
            x = places[static_cast<std::size_t>(i - 1)].x;
            y = places[static_cast<std::size_t>(i - 1)].y;
        } else {
            // Star 1 sits at barX - 288, star 3 at barX - 4 and star 5 at barX + 280, so the row
            // is filled from the left.
            x = barX - 430 + kStarsRowGap * i;
            y = barY - 70;
        }
        star->setPosition(x, y);
        star->setScale(prize ? 0.1 : 1.5);
        addChild(star);
        bigStars_.push_back(star);
        auto t = BTween::create(star, kStarTweenTicks, BTween::EASE_IN, starDelayTicks(stars, i));
        t->fadeTo(1);
        t->scaleTo(prize ? 0.3 : 0.75);
        // An ordinary star sounds and sparkles as its tween completes. Prize stars have had their
        // one sound before the loop.
        if (!prize) {
            t->onComplete = [w = weak(), i, x, y] {
                auto p = w.lock();
                if (!p || p->disposed_) return;
                play("wonStar" + std::to_string(i));
                if (auto layer = GlobalVars::TopPDparticleLayer)
                    layer->addParticle(kSparklerPicture, x, y, PEXParticles::SPARKLER, kSparklerSeconds);
            };
        }
        t->start();
    }
    timers_.setTimeout(starsExitAfterMs(stars), [w = weak()] {
        if (auto p = w.lock()) p->starsExit();
    });
}

void EndBattlePanel::starsExit() {
    if (disposed_) return;
    const bool prize = stars > 5;
    int i = 0;
    for (const auto& star : bigStars_) {
        // Counted before the skip below, so a missing star leaves the timing of the others
        // unchanged. Ordinary stars leave 72 ticks apart; prize stars start at 1, 3, 5 and so on.
        ++i;
        if (!star || star->parent() != this) continue;
        auto t = prize ? BTween::create(star, 60, BTween::EASE_OUT_ELASTIC, static_cast<int>(1.8 * i))
                       : BTween::create(star, 600, BTween::EASE_OUT_ELASTIC, 72 * i);
        t->scaleTo(0.5);
        t->animate("x", stageW() + 300);
        t->rotateTo(std::numbers::pi / 2);
        t->start();
    }
    if (starsBar_) {
        auto t = BTween::create(starsBar_, 180, BTween::EASE_IN);
        t->fadeTo(0);
        t->start();
    }
}

void EndBattlePanel::compose() {
    // Both `showDetails` and `credit` call this, whichever comes first. The results are written
    // back over `goldWon` and `xpWon`, so a second pass would raise them again: 100 gold would
    // become 120 and then 144.
    if (composed_) return;
    composed_ = true;
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) {
        Trace::line("EndBattlePanel: no knight to reward");
        return;
    }
    lines_ = composeLines(victory, stars, xpWon, goldWon, starsText, finalWin, *knight);
    if (lines_.herald) quickMessage("The Herald has negotiated an extra 20% gold for you!");
    goldWon = lines_.gold;
    xpWon = lines_.xp;
    levelUp = lines_.levelUp;
    // Inside the once-only part, so the star streaks move one step per battle.
    awardAchievements();
}

void EndBattlePanel::showDetails() {
    if (disposed_ || detailsShown_) return;
    detailsShown_ = true;
    phase_ = "details";
    // Must precede the texts below, which read `lines_`.
    compose();
    try {
        DrawnClip clip = DrawnClip::make("EndBattleMC");
        auto put = [&](const char* child, const std::string& text) {
            if (ClipChild c = clip.child(child); c.valid()) c.setText(text);
            // Recorded even when the clip lacks that child, so the `texts` field still reports the
            // line.
            texts_.emplace_back(child, text);
        };
        put("headingText", headingString);
        put("subheadingText", subheadingString);
        put("xpWonText", lines_.xpLine);
        put("goldWonText", lines_.goldLine);
        clip.child("xpDoubler").setVisible(lines_.doubler);
        details_ = Assets::convertToImage(clip, kPool, "endBattleImage");
        details_->setPosition(stageW() / 2 - 6, kDetailsStartY);
        addChild(details_);
        auto t = BTween::create(details_, kDetailsRiseTicks, BTween::EASE_IN, kDetailsRiseDelay);
        t->animate("y", stageH() - 150);
        // Arrival is what triggers the payment and the filling of the bar.
        t->onComplete = [w = weak()] {
            if (auto p = w.lock()) p->detailsArrived();
        };
        t->start();
    } catch (const std::exception& e) {
        Trace::line(std::string("EndBattlePanel: no details (") + e.what() + ")");
        // With no panel to arrive, a timer takes the tween's place, so the rewards are still paid
        // after a second.
        timers_.setTimeout(1000, [w = weak()] {
            if (auto p = w.lock()) p->detailsArrived();
        });
    }
    // The experience bar and its frame, at the foot of the screen's left edge.
    try {
        DrawnClip frame = DrawnClip::make("ColorBarBG");
        if (ClipChild t = frame.child("txt"); t.valid()) t.setText("XP");
        xpFrame_ = Assets::convertToImage(frame, kPool, "barCounterDiagsMC");
        xpFrame_->setPosition(kXpBarX, stageH() - kXpBarFoot);
        xpFrame_->setTouchable(false);
        DrawnClip gradient = DrawnClip::make("ColorBarMovie");
        xpBar_ = Assets::convertToImage(gradient, kPool, "barGradientMC");
        xpBar_->setPosition(kXpBarX, stageH() - kXpBarFoot);
        xpBar_->setTouchable(false);
        const auto knight = GlobalVars::myCharacterObject;
        // The bar starts at the experience held now, and `detailsArrived` grows it from there. If
        // `creditNow` ran earlier, this already includes the prize.
        xpBar_->setHeight(std::max(0.0, knight ? xpBarHeight(knight->currentXP, knight->nextXP) : 0.0));
        // The bar goes in before its frame, so the frame is drawn over it.
        addChild(xpBar_);
        addChild(xpFrame_);
    } catch (const std::exception& e) {
        Trace::line(std::string("EndBattlePanel: no experience bar (") + e.what() + ")");
    }
    if (auto layer = GlobalVars::TopPDparticleLayer) {
        emitter_ = layer->addParticle(kJellyfishPicture, stageW() / 2, stageH(), PEXParticles::JELLYFISH);
        // Created idle; `detailsArrived` starts it if there is a fill to show.
        if (emitter_) emitter_->stop();
    }
}

void EndBattlePanel::awardAchievements() {
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    // Works on copies and writes both back before awarding, so the record's streaks are up to date
    // when the screen or root handles an entry.
    int five = knight->fiveStarsStreak, one = knight->oneStarsStreak;
    const auto entries = achievementsFor(victory, stars, *knight, villain_.get(), five, one);
    knight->fiveStarsStreak = five;
    knight->oneStarsStreak = one;
    for (const auto& e : entries) achievement(e.toValue());
}

void EndBattlePanel::credit() {
    if (credited_) return;
    // Set before the work, so a nested or later call cannot pay twice.
    credited_ = true;
    // If payment comes before the details are shown, the Herald's and the doubler's extras are
    // worked out here first.
    compose();
    const auto knight = GlobalVars::myCharacterObject;
    if (!knight) return;
    const double frameHeight = xpFrame_ ? xpFrame_->height() : kXpBarFull;
    // Must come before `addXP`, since the target adds `xpWon` to the experience still held;
    // afterwards the prize would be counted twice.
    fillTarget_ = xpFillTarget(knight->currentXP, xpWon, knight->nextXP, frameHeight);
    // A win pays no experience while a tournament is ready but not entered. Once it is in
    // progress, experience is paid again and the win counts for the phase.
    if (victory && (!knight->readyForTournament || knight->tournamentInProgress)) {
        if (knight->tournamentInProgress) ++knight->tournamentPhaseWins;
        if (knight->characterLevel < knight->maxCharacterLevel) {
            xpCredited_ = true;
            knight->addXP(xpWon);
        }
    } else if (knight->tournamentInProgress) {
        // Reached by a loss: a win fails the test above just when no tournament is in progress.
        ++knight->tournamentPhaseLosses;
    }
    // Gold is outside the branches, so a loss pays its consolation sum too.
    knight->addGold(goldWon);
    if (stars > 0) knight->addStars(stars);
    // Moved into a local first, so the callback survives if it calls `killMe`, which clears
    // `onCredited_`.
    if (auto done = std::move(onCredited_)) done();
}

// For a caller that cannot wait for the details to rise. It must come before `killMe`, which pays
// nothing itself and makes this a no-op.
void EndBattlePanel::creditNow() {
    if (disposed_ || credited_) return;
    credit();
}

void EndBattlePanel::detailsArrived() {
    if (disposed_) return;
    // Read before `credit` sets the flag; it tells whether the bar was already built from the
    // raised experience.
    const bool creditedBefore = credited_;
    credit();
    // No experience was paid after a loss, at the maximum level, with a tournament waiting or
    // without a knight, so the bar has nothing to show.
    if (!xpCredited_) {
        phase_ = "done";
        for (auto* part : {&xpBar_, &xpFrame_})
            if (*part) (*part)->setVisible(false);
        return;
    }
    phase_ = "filling";
    filling_ = true;
    // Repeats until stopped, which `fillEnded` does, or `killMe` if the panel closes during the
    // fill.
    play("fillUpXPBar", 0.5, 999);
    const double present = xpBar_ ? xpBar_->height() : 0;
    if (xpBar_ && !creditedBefore && std::abs(present - fillTarget_) > 1e-9) {
        // The time grows with the target height: 200 takes 50 ticks. At least one tick is used, so
        // a tiny target still gives a valid tween.
        auto t =
            BTween::create(xpBar_, std::max(1, static_cast<int>(fillTarget_ * 0.25)), BTween::EASE_IN_OUT, kFillDelay);
        t->animate("height", fillTarget_);
        t->onComplete = [w = weak()] {
            if (auto p = w.lock()) p->fillEnded();
        };
        t->start();
    } else {
        // Nothing to grow (or credited early, already shown): the fill ends once its delay has run.
        BTween::callOnFrame(kFillDelay, [w = weak()] {
            if (auto p = w.lock()) p->fillEnded();
        });
    }
    if (emitter_) {
        // A taller target gives a denser stream: 200 sets a rate of 110 and a limit of 220
        // particles.
        emitter_->setEmissionRate(10 + fillTarget_ * 0.5);
        emitter_->setMaxNumParticles(20 + fillTarget_);
        // The bar extends upwards from its y, so its top is y minus height.
        const double top = xpBar_ ? xpBar_->y() - xpBar_->height() : stageH() - kXpBarFoot;
        emitter_->setEmitterPosition(kXpBarX, top - 2);
        emitter_->start();
    }
    // The id is kept so that `fillEnded` can remove the listener again.
    frameListener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { frameStep(); });
}

void EndBattlePanel::frameStep() {
    if (!filling_ || !emitter_ || !xpBar_) return;
    // Keeps the emitter at the bar's top edge as the tween changes the height.
    emitter_->setEmitterPosition(kXpBarX, xpBar_->y() - xpBar_->height() + 5);
    emitter_->setEmitterXVariance(kEmitterSpread);
}

void EndBattlePanel::fillEnded() {
    // The delayed call in `detailsArrived` is not one of `timers_`, so it can still come after
    // `killMe`; the flags also make a second end harmless.
    if (disposed_ || fillEnded_) return;
    fillEnded_ = true;
    filling_ = false;
    phase_ = "done";
    if (levelUp) {
        play("viola");
        if (auto layer = GlobalVars::TopPDparticleLayer; layer && xpFrame_)
            layer->addSpecialFX(SpecialFX::ICE_SPARKLE, static_cast<int>(xpFrame_->x()),
                                static_cast<int>(xpFrame_->y() - (xpFrame_->height() - 100)));
    }
    stop("fillUpXPBar");
    if (frameListener_) removeEventListener(Event::ENTER_FRAME, frameListener_);
    // Zero marks that no listener is held.
    frameListener_ = 0;
    if (emitter_) emitter_->stop(false);
}

void EndBattlePanel::quickMessage(const std::string& text) {
    // The current screen may have been torn down by now, so the message falls back to the particle
    // layer of the root remembered at construction, and to the trace if that is gone too.
    if (auto current = GlobalVars::currentMenu; current && !current->tornDown()) return current->doQuickMessage(text);
    const auto home = root_.lock();
    DisplayObject* layer = home ? home->topParticleLayer() : nullptr;
    if (!layer || !layer->asContainer()) {
        Trace::line("EndBattlePanel: quick message \"" + text + "\" not shown");
        return;
    }
    layer->asContainer()->addChild(
        MiniText::create(Value(text), GlobalVars::stageWC, GlobalVars::stageH - 190, MiniText::QUICK_MESSAGE_STYLE));
}

void EndBattlePanel::achievement(const Value& entry) {
    // Same order as for messages: the live screen, then the root, then a trace.
    if (auto current = GlobalVars::currentMenu; current && !current->tornDown()) return current->doAchievement(entry);
    if (auto home = root_.lock()) return home->doAchievement(entry);
    Trace::line("EndBattlePanel: an achievement found no screen and no root");
}

// Adds to the recorded texts without drawing anything.
void EndBattlePanel::say(const std::string& child, const std::string& text) { texts_.emplace_back(child, text); }

void EndBattlePanel::killMe() {
    if (disposed_) return;
    // Set before the teardown, so callbacks reached during it return at once.
    disposed_ = true;
    timers_.cancelAll();
    onCredited_ = nullptr;
    // `fillEnded` does nothing once `disposed_` is set, so the repeating sound has to be stopped
    // here.
    if (filling_) stop("fillUpXPBar");
    filling_ = false;
    removeEventListeners();
    // The emitter lives on the shared particle layer and is no child of the panel, so
    // `removeChildren` below would not reach it.
    if (emitter_) {
        emitter_->stop(true);
        emitter_->removeFromParent(true);
        emitter_.reset();
    }
    // Tweens are taken off the cue before their targets are disposed, or they would go on moving
    // removed images.
    for (const auto& star : bigStars_)
        if (star) BTween::removeTargetFromCue(star);
    for (auto* part : {&starsBar_, &details_, &xpBar_, &xpFrame_})
        if (*part) BTween::removeTargetFromCue(*part);
    removeChildren(0, -1, true);
    bigStars_.clear();
    starsBar_.reset();
    details_.reset();
    xpBar_.reset();
    xpFrame_.reset();
    // The panel's images were built in this pool, so it goes after they have been removed and
    // released.
    TexturePack::deleteTexturePack(kPool);
    // Comes last because leaving the parent may drop the final owner; no member may be used after
    // it.
    removeFromParent(true);
}

std::vector<std::string> EndBattlePanel::fieldNames() const {
    std::vector<std::string> names = Sprite::fieldNames();
    // These names must match the branches of `getField`; `stage` reads `phase_`, and `starsShown`
    // counts the stars held, 0 after `killMe`.
    names.insert(names.end(), {"victory", "stars", "xpWon", "goldWon", "headingString", "subheadingString", "starsText",
                               "levelUp", "finalWin", "credited", "stage", "texts", "starsShown"});
    return names;
}

std::optional<Value> EndBattlePanel::getField(std::string_view name) const {
    if (name == "victory") return Value(victory);
    if (name == "stars") return Value(stars);
    if (name == "xpWon") return Value(xpWon);
    if (name == "goldWon") return Value(goldWon);
    if (name == "headingString") return Value(headingString);
    if (name == "subheadingString") return Value(subheadingString);
    if (name == "starsText") return Value(starsText);
    if (name == "levelUp") return Value(levelUp);
    if (name == "finalWin") return Value(finalWin);
    if (name == "credited") return Value(credited_);
    if (name == "stage") return Value(phase_);
    if (name == "starsShown") return Value(static_cast<std::int64_t>(bigStars_.size()));
    if (name == "texts") {
        Value rec = Value::object();
        // Later entries overwrite earlier ones with the same child name, so the latest text is
        // reported.
        for (const auto& [child, text] : texts_) rec.set(child, Value(text));
        return rec;
    }
    return Sprite::getField(name);
}

bool EndBattlePanel::setField(std::string_view name, const Value& v) {
    // Once the show has started the values have been put to use, so the panel's own fields are no
    // longer written here and the name goes to the base class.
    if (started_ || disposed_) return Sprite::setField(name, v);
    struct Text {
        std::string_view name;
        std::string EndBattlePanel::*field;
    };
    const Text texts[] = {{"headingString", &EndBattlePanel::headingString},
                          {"subheadingString", &EndBattlePanel::subheadingString},
                          {"starsText", &EndBattlePanel::starsText}};
    for (const Text& t : texts) {
        if (name != t.name) continue;
        // A wrong type for a known name is refused here without asking the base class.
        if (!v.isString()) return false;
        this->*t.field = v.asString();
        return true;
    }
    struct Number {
        std::string_view name;
        int EndBattlePanel::*field;
    };
    const Number numbers[] = {
        {"stars", &EndBattlePanel::stars}, {"xpWon", &EndBattlePanel::xpWon}, {"goldWon", &EndBattlePanel::goldWon}};
    for (const Number& n : numbers) {
        if (name != n.name) continue;
        if (!v.isNumber()) return false;
        this->*n.field = static_cast<int>(v.toInt());
        return true;
    }
    if (name == "victory" && v.isBool()) {
        // Turning a loss into a win leaves `villain_` empty; `start` then fetches the opponent.
        victory = v.asBool();
        return true;
    }
    return Sprite::setField(name, v);
}

}  // namespace gld
