/*
 * Plays the game through a BotSession, sending input as text lines and reading state back through
 * expectations and field paths. play is the loop: each pass tests the goal, the session's
 * condition, a due restart and the limits for being stuck, then lets the policy for the current
 * screen make one decision. Policies act through tap, tapFirst, waitMs and dismissOverlays, and
 * keep their own notes and memos on the bot between decisions. The goal is split into stages at
 * construction, and the stage reached can be handed to a later run.
 */
#include "Bot.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "BotPolicies.h"

namespace gld::bot {

namespace {

constexpr std::array<const char*, 12> kNames{"Percival", "Gawain", "Bors",    "Tristan",   "Kay",   "Bedivere",
                                             "Lamorak",  "Gareth", "Dagonet", "Pellinore", "Ector", "Lionel"};

// Each item is followed by a comma, the last one too. play uses the result to compare button lists
// and to print them.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + ",";
    return s;
}

}  // namespace

// session_ is built from options_, not from the parameter, which has been moved from by then; this
// relies on options_ being declared first in the class.
Bot::Bot(Options options)
    : options_(std::move(options)),
      session_(BotSession::Options{options_.gameSeed, options_.dataDir}),
      chance_(options_.seed * 0x2545F4914F6CDD1Dull + 3) {
    // The name is the first draw from chance_, so another draw before it would change the name and
    // the later choices for a given seed.
    name_ = kNames[static_cast<std::size_t>(pick(0, kNames.size() - 1))];
    if (options_.reload) memos_["reload"] = "load";
    for (std::size_t from = 0;;) {
        // " then " is 6 characters long: in "A then B" it is found at 1, which gives the stage
        // "A", and the next search starts at 7 with "B". A goal without it is a single stage.
        const std::size_t at = options_.goal.find(" then ", from);
        stages_.push_back(options_.goal.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 6;
    }
    goalStage_ = options_.goalStage;
    // GLD_BOT_TRACE=1 follows the run screen by screen on standard error.
    trace_ = std::getenv("GLD_BOT_TRACE") != nullptr;
}

bool Bot::tap(const std::string& button) {
    if (!session_.hasButton(button)) return false;
    std::string line = "tap ";
    if (button.find_first_of(" #\"") != std::string::npos || button.empty())
        line += "\"" + button + "\"";  // names with blanks are JSON strings
    else line += button;
    const int code = session_.act(line);
    if (code == 1) {
        // Covered for a moment (a card still flying in, a panel fading): look again a little later.
        session_.clearFailure();
        waitMs(100);
    }
    if (code != 0) return false;
    waitMs(300);  // as a player does: a look at what the tap did before the next
    return true;
}

// The order of the argument list sets the priority, not the order on screen. The first name
// present is the one tapped, and if that tap fails the later names are not tried.
bool Bot::tapFirst(std::initializer_list<const char*> buttons) {
    const std::vector<std::string> now = session_.buttons();
    for (const char* b : buttons)
        for (const std::string& n : now)
            if (n == b) return tap(n);
    return false;
}

void Bot::waitMs(int ms) { session_.act("wait " + std::to_string(ms)); }

// Handles at most one overlay per call. True means that time or input was spent on one, so the
// caller should look at the screen afresh.
bool Bot::dismissOverlays() {
    if (session_.holds("expect currentMenu.gotItemBox != null")) {
        // The card closes on a tap on its face, in the middle of the stage.
        session_.act("tap-at 400 300");
        waitMs(300);
        return true;
    }
    // Agrees whenever "yes" is there; false when neither button could be tapped.
    if (session_.holds("expect currentMenu.decisionBox != null")) return tapFirst({"yes", "no"});
    if (session_.holds("expect currentMenu.testYourLuckPanel != null")) {
        // The die turns up a face every few frames and "Roll" keeps the face on show: as a player
        // does, watch it and roll on a face that passes.
        const std::optional<Value> phase = session_.read("currentMenu.testYourLuckPanel.phase");
        if (!phase || phase->toString() != "Rolling") {
            waitMs(200);  // still popping in, or rolled and closing
            return true;
        }
        // Watches up to 600 frames, advancing one at a time so that no face is skipped between
        // readings.
        for (int f = 0; f < 600; ++f) {
            const double roll = session_.number("currentMenu.testYourLuckPanel.playerRoll");
            const double need = session_.number("currentMenu.testYourLuckPanel.minRoll");
            // The panel may have closed since the last frame, so this comes before the two
            // readings are used.
            if (!session_.holds("expect currentMenu.testYourLuckPanel != null")) return true;
            // The test for a roll above 0 keeps a zero reading from passing when the needed roll
            // is 0 as well.
            if (roll >= need && roll > 0 && tapFirst({"randomize"})) return true;
            session_.act("frames 1");
        }
        // No passing face could be rolled in those frames, so take whatever is showing rather than
        // wait forever.
        if (tapFirst({"randomize", "pushLuck"})) return true;
        waitMs(300);
        return true;
    }
    return false;
}

// The goal: its stages in order, each a conjunction of expectation lines.
bool Bot::goalHolds() {
    while (goalStage_ < stages_.size() && allHold(stages_[goalStage_])) ++goalStage_;
    // The stage index moves forward only: a stage that held once is not tested again, and several
    // can be passed in one call. A starting stage at or beyond the last makes the goal hold at
    // once.
    return goalStage_ >= stages_.size();
}

// Splits on " && " (4 characters) and stops at the first line that does not hold.
bool Bot::allHold(const std::string& g) {
    std::size_t from = 0;
    while (true) {
        const std::size_t at = g.find(" && ", from);
        if (!session_.holds(g.substr(from, at == std::string::npos ? std::string::npos : at - from))) return false;
        if (at == std::string::npos) return true;
        from = at + 4;
    }
}

const std::vector<std::string>& Bot::figureFields() {
    static const std::vector<std::string> fields = {"totalDays",    "characterLevel", "currentTournament",
                                                    "wonGamePart1", "wins",           "losses",
                                                    "totalDeaths",  "gold",           "stars"};
    return fields;
}

std::map<std::string, std::string> Bot::figures() {
    // The name serves as the test for a knight in the game. Without one, the figures from the last
    // successful read are kept rather than lost.
    if (session_.read("myCharacterObject.characterName")) {
        for (const std::string& f : figureFields())
            if (const std::optional<Value> v = session_.read("myCharacterObject." + f)) lastFigures_[f] = v->toString();
    }
    std::map<std::string, std::string> known;
    for (const std::string& f : figureFields()) {
        const auto it = lastFigures_.find(f);
        // "?" marks a field that has not been read in this run. The map is sorted by field name,
        // not in the order of figureFields.
        known[f] = it == lastFigures_.end() ? std::string("?") : it->second;
    }
    return known;
}

bool Bot::restartDue(double day) {
    // A negative day turns the restart off; play sets it so after a failed save.
    if (options_.restartAtDay < 0 || session_.screen() != "TownMenu") return false;
    if (day < options_.restartAtDay) return false;
    // Only between tournaments and with the town laid out (its entry has saved the knight).
    return !session_.holds("expect myCharacterObject.tournamentInProgress == true") &&
           session_.hasButton("buttonCharSheet");
}

// As a player does before he quits: "My knight" (the sheet saves the record), then closed again.
bool Bot::saveForRestart() {
    if (!tap("buttonCharSheet")) return false;
    // Gives the sheet up to 20 waits of 100 ms, 2 seconds, to come up.
    for (int i = 0; i < 20 && session_.screen() != "CharacterSheetMenu"; ++i) waitMs(100);
    // Closing may take more than one tap, so the screen is checked again before each of at most 20
    // tries.
    for (int i = 0; i < 20 && session_.screen() == "CharacterSheetMenu"; ++i)
        if (!tapFirst({"characterSheet", "yes"})) waitMs(100);
    return session_.screen() != "CharacterSheetMenu";
}

Bot::Outcome Bot::play() {
    std::string lastScreen, lastState;
    double screenSince = 0, screenSinceDay = 0;
    int same = 0;
    // Passes spent waiting for a screen count as decisions too, so the loop ends even if none
    // appears.
    for (std::uint64_t n = 0; n < options_.maxDecisions; ++n) {
        // Tested before quitting and failure, so a goal met just as the game ends still counts as
        // reached.
        if (goalHolds()) return Outcome::Reached;
        if (session_.quitRequested()) {
            why_ = "the game quit";
            return Outcome::Ended;
        }
        if (!session_.failure().empty()) {
            why_ = session_.failure();
            return Outcome::Failed;
        }
        const std::string screen = session_.screen();
        if (screen.empty()) {
            waitMs(100);
            continue;
        }
        const double day = session_.number("myCharacterObject.totalDays");
        if (restartDue(day)) {
            if (saveForRestart()) return Outcome::Restart;
            options_.restartAtDay = -1;  // could not save this time: play on without the restart
        }
        const double now = session_.nowMs();
        if (day > options_.maxGameDays) {
            why_ = "no goal after " + std::to_string(options_.maxGameDays) + " game days (last on " + screen + ")";
            return Outcome::Stuck;
        }
        if (screen != lastScreen) {
            if (trace_)
                std::cerr << "bot: day " << day << " " << session_.number("myCharacterObject.currentHour")
                          << "h, level " << session_.number("myCharacterObject.characterLevel") << ", tournament "
                          << session_.number("myCharacterObject.currentTournament") << ", wins "
                          << session_.number("myCharacterObject.wins") << ": " << screen << "\n";
            // A new screen restarts both time limits and refreshes the stored figures.
            lastScreen = screen;
            (void)figures();
            screenSince = now;
            screenSinceDay = day;
        } else if (now - screenSince > options_.maxMinutesOnAScreen * 60000) {
            // The session clock runs in milliseconds, so the default 30 minutes is a difference of
            // 1,800,000.
            why_ = "on " + screen + " for more than " + std::to_string(options_.maxMinutesOnAScreen) +
                   " minutes of game time";
            return Outcome::Stuck;
        } else if (day - screenSinceDay > options_.maxDaysOnAScreen) {
            why_ = "on " + screen + " for more than " + std::to_string(options_.maxDaysOnAScreen) + " game days";
            return Outcome::Stuck;
        }
        // Screen and buttons are all that is compared, so progress that alters neither still
        // counts as nothing changing.
        const std::string state = screen + "|" + join(session_.buttons());
        // The first sight of a state counts 0, so with the default limit of 400 the run is stuck
        // when the count reaches 401, on the 402nd look in a row.
        same = state == lastState ? same + 1 : 0;
        lastState = state;
        if (same > options_.maxSameState) {
            why_ = "nothing changed on " + screen + " for " + std::to_string(same) +
                   " decisions (buttons: " + join(session_.buttons()) + ")";
            return Outcome::Stuck;
        }
        BotPolicies::forScreen(screen)(*this);
    }
    why_ = "out of decisions";
    return Outcome::Stuck;
}

void Bot::writeReplay(bool withShot) {
    // Passing an error code keeps create_directories from throwing when the folder cannot be made.
    std::error_code ec;
    if (options_.replayFile.has_parent_path())
        std::filesystem::create_directories(options_.replayFile.parent_path(), ec);
    // Opening the file discards an earlier replay of the same name.
    std::ofstream f(options_.replayFile);
    for (const std::string& line : session_.replay()) f << line << "\n";
    if (withShot && !options_.shotFile.empty()) session_.shot(options_.shotFile);
}

}  // namespace gld::bot
