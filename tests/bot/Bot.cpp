#include "Bot.h"

#include <array>
#include <fstream>
#include <iostream>

#include "BotPolicies.h"

namespace gld::bot {

namespace {

constexpr std::array<const char*, 12> kNames{"Percival", "Gawain", "Bors", "Tristan", "Kay", "Bedivere",
                                              "Lamorak", "Gareth", "Dagonet", "Pellinore", "Ector", "Lionel"};

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + ",";
    return s;
}

}  // namespace

Bot::Bot(Options options)
    : options_(std::move(options)), session_(BotSession::Options{options_.seed, {}}),
      chance_(options_.seed * 0x2545F4914F6CDD1Dull + 3) {
    name_ = kNames[static_cast<std::size_t>(pick(0, kNames.size() - 1))];
}

bool Bot::tap(const std::string& button) {
    if (!session_.hasButton(button)) return false;
    std::string line = "tap ";
    if (button.find_first_of(" #\"") != std::string::npos || button.empty())
        line += "\"" + button + "\"";  // names with blanks are JSON strings
    else
        line += button;
    const int code = session_.act(line);
    if (code == 1) session_.clearFailure();  // covered for a moment: the bot looks again
    if (code != 0) return false;
    waitMs(300);  // as a player does: a look at what the tap did before the next
    return true;
}

bool Bot::tapFirst(std::initializer_list<const char*> buttons) {
    const std::vector<std::string> now = session_.buttons();
    for (const char* b : buttons)
        for (const std::string& n : now)
            if (n == b) return tap(n);
    return false;
}

void Bot::waitMs(int ms) { session_.act("wait " + std::to_string(ms)); }

bool Bot::dismissOverlays() {
    if (session_.holds("expect currentMenu.proTipBox != null")) {
        // The squire's tip takes a tap anywhere on its bubble.
        session_.act("tap-at 400 520");
        waitMs(300);
        return true;
    }
    if (session_.holds("expect currentMenu.decisionBox != null")) return tapFirst({"yes", "no"});
    if (session_.holds("expect currentMenu.testYourLuckPanel != null")) {
        if (tapFirst({"roll", "buttonRoll", "Roll", "luck", "buttonLuck"})) return true;
        waitMs(300);
        return true;
    }
    return false;
}

Bot::Outcome Bot::play() {
    std::string lastScreen, lastState;
    double screenSince = 0;
    int same = 0;
    for (std::uint64_t n = 0; n < options_.maxDecisions; ++n) {
        if (session_.holds(options_.goal)) return Outcome::Reached;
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
        const double now = session_.nowMs();
        if (now > options_.maxGameHours * 3600000) {
            why_ = "no goal after " + std::to_string(options_.maxGameHours) + " hours of game time (last on " + screen + ")";
            return Outcome::Stuck;
        }
        if (screen != lastScreen) {
            lastScreen = screen;
            screenSince = now;
        } else if (now - screenSince > options_.maxMinutesOnAScreen * 60000) {
            why_ = "on " + screen + " for more than " + std::to_string(options_.maxMinutesOnAScreen) + " minutes of game time";
            return Outcome::Stuck;
        }
        const std::string state = screen + "|" + join(session_.buttons());
        same = state == lastState ? same + 1 : 0;
        lastState = state;
        if (same > options_.maxSameState) {
            why_ = "nothing changed on " + screen + " for " + std::to_string(same) + " decisions (buttons: " +
                   join(session_.buttons()) + ")";
            return Outcome::Stuck;
        }
        BotPolicies::forScreen(screen)(*this);
    }
    why_ = "out of decisions";
    return Outcome::Stuck;
}

std::filesystem::path Bot::writeReplay(bool withShot) {
    std::error_code ec;
    std::filesystem::create_directories(options_.outDir, ec);
    const std::filesystem::path file = options_.outDir / ("bot-" + std::to_string(options_.seed) + ".txt");
    std::ofstream f(file);
    for (const std::string& line : session_.replay()) f << line << "\n";
    if (withShot) session_.shot(options_.outDir / ("bot-" + std::to_string(options_.seed) + "-stuck.png"));
    return file;
}

}  // namespace gld::bot
