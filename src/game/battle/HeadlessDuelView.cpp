/*
 * Stands in for the screen of a duel that has none: most calls from the rules become one line in
 * the duel's log, and those the duel has to wait for are answered after a delay. The delays run on
 * the loop passed in, so they pass in the duel's own time. Control returns to the duel when the
 * buttons come up, when the luck panel settles, when a result arrives, or through the callback a
 * caller left here.
 */
#include "game/battle/HeadlessDuelView.h"

#include "game/battle/DuelTurnLoop.h"
#include "game/battle/HeadlessDuel.h"
#include "game/battle/Zuvuze.h"
#include "game/characters/CharacterObject.h"

namespace gld {

namespace {
// The caption waits 120 ticks and fades over 120 more before the opening.
constexpr double kCaptionMs = 2000;
// The anvil falls for 30 ticks of the tween engine.
constexpr double kAnvilMs = 250;
// The luck panel's roll, as the player would see it settle.
constexpr double kLuckPanelMs = 1000;

// Cuts a coordinate to a whole number towards zero, so 412.9 is logged as 412. The value must be
// finite and fit a long long, as the cast is undefined otherwise.
std::string num(double v) { return std::to_string(static_cast<long long>(v)); }
}  // namespace

// Both references must outlive the view; the duel owns it and declares its loop earlier, so the
// loop is destroyed later.
HeadlessDuelView::HeadlessDuelView(HeadlessDuel& duel, Loop& loop) : duel_(duel), timers_(loop) {}

void HeadlessDuelView::disposeButtons() { buttonsUp_ = false; }

void HeadlessDuelView::setupBattleButtons() {
    const auto& hero = duel_.heroCharacter;
    // Without a hero the buttons stay down. The flag is set before the duel is told, so
    // buttonsAvailable() is already true while playerMayAct() runs.
    buttonsUp_ = hero && hero->canAct;
    if (buttonsUp_) duel_.playerMayAct();
}

void HeadlessDuelView::updateOverlay() {
    // The HUD recomputes both records each time it redraws.
    if (auto d = duel_.duel()) {
        // The results are dropped; the calls are made for the recomputation itself, the player's
        // record first.
        d->heroRecord()->getCurrentStats(false);
        d->villainRecord()->getCurrentStats(false);
    }
}

void HeadlessDuelView::shakeScreen(int x, int y, int time) {
    duel_.addLog("view shake " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(time));
}

// The id must not be null, since it is appended to a string.
void HeadlessDuelView::playSound(const char* id) { duel_.addLog(std::string("view sound ") + id); }

void HeadlessDuelView::doAchievement(const Achievements::Entry& entry) {
    duel_.addLog("view achievement " + std::string(entry.name()));
}

void HeadlessDuelView::showTutorial(int playerTurn) { duel_.addLog("view tutorial " + std::to_string(playerTurn)); }

void HeadlessDuelView::dropAnvil(std::function<void()> landed) {
    duel_.addLog("view anvil drops");
    timers_.setTimeout(kAnvilMs, std::move(landed));
}

void HeadlessDuelView::showEndBattle(bool victory, bool anvil) { duel_.ended(victory, anvil); }

void HeadlessDuelView::initDuel(std::function<void()> start) {
    duel_.addLog("view caption");
    // The opening runs only when this timer fires. At 120 ticks a second the caption's 240 ticks
    // make 2000 ms, just as the anvil's 30 make 250.
    timers_.setTimeout(kCaptionMs, std::move(start));
}

void HeadlessDuelView::addMiniText(int amount, int kind, bool isPlayer) {
    duel_.addLog("view mini " + std::to_string(amount) + " kind " + std::to_string(kind) +
                 (isPlayer ? " player" : " opponent"));
}

void HeadlessDuelView::addDamageSplat(bool onPlayer, int amount, int frame, const std::string& extra) {
    duel_.addLog("view splat " + std::string(onPlayer ? "player " : "opponent ") + std::to_string(amount) + " frame " +
                 std::to_string(frame) + (extra.empty() ? "" : " " + extra));
}

void HeadlessDuelView::burst(const std::string& emitter, int texture, double seconds, double x, double y) {
    // The seconds are written with six decimals, so 0.5 reads 0.500000, while the place is cut to
    // whole numbers.
    duel_.addLog("view burst " + emitter + " " + std::to_string(texture) + " " + std::to_string(seconds) + " at " +
                 num(x) + "," + num(y));
}

void HeadlessDuelView::specialFx(const std::string& id, double x, double y) {
    duel_.addLog("view fx " + id + " at " + num(x) + "," + num(y));
}

void HeadlessDuelView::showBattleMessage(const std::string& text, double y) {
    duel_.addLog("view message " + text + " at " + num(y));
}

void HeadlessDuelView::fireBullet(bool fromPlayer, int arc, int frame, bool special) {
    duel_.addLog("view bullet " + std::string(fromPlayer ? "player" : "opponent") + " arc " + std::to_string(arc) +
                 " frame " + std::to_string(frame) + (special ? " special" : ""));
}

void HeadlessDuelView::addPowerUpImage(bool player) {
    duel_.addLog(std::string("view battle lust ") + (player ? "player" : "opponent"));
}

void HeadlessDuelView::fadePowerupImage() { duel_.addLog("view battle lust fades"); }

void HeadlessDuelView::testYourLuck(const std::string& heading, int minimumRoll) {
    duel_.addLog("view luck test " + heading + " " + std::to_string(minimumRoll));
    // Stays set after the timer fires until luckTestDone() is called. The timer's callback holds a
    // bare pointer to this view, so it must not run once the view is gone.
    testingLuck_ = true;
    timers_.setTimeout(kLuckPanelMs, [this, minimumRoll] { duel_.answerLuckTest(minimumRoll); });
}

void HeadlessDuelView::beginWaitForWinTournamentClose() { duel_.addLog("view wait for the final's close"); }

// Winning the final ends the duel as a plain victory, without the anvil.
void HeadlessDuelView::openWinTournament() { duel_.ended(true, false); }

}  // namespace gld
