/*
 * Plays a headless game by handing one-line scripts to the script runner, and keeps a log from
 * which the same game can be played again. Input goes through act(), which logs the line, preceded
 * by an expect-screen line when the screen has changed, and then runs it. Reads and expectations
 * use the same runLine() but stay out of the log. replay() puts the seed before the log and the
 * application's closing lines after it.
 */
#include "BotSession.h"

#include <sstream>

#include "game/root/GameApplication.h"
#include "game/root/GameScriptHost.h"
#include "platform/script/ScriptRunner.h"
#include "platform/values/Json.h"

namespace gld::bot {

BotSession::BotSession(Options options) : options_(std::move(options)) {
    GameApplication::Options ao;
    ao.headless = true;
    ao.seed = options_.seed;
    ao.dataDir = options_.dataDir;
    app_ = std::make_unique<GameApplication>(ao);
    app_->start();
    // The host works on the started application, so it is built last; app_ is declared before
    // host_, so the host is also destroyed first.
    host_ = std::make_unique<GameScriptHost>(*app_);
}

// Defined here because the header only forward-declares the two game classes, and unique_ptr needs
// the complete types to delete them.
BotSession::~BotSession() = default;

int BotSession::runLine(const std::string& line, std::string* out) {
    std::ostringstream o, e;
    ScriptRunner::Options ro;
    ro.timeoutSeconds = 60;
    const int code = ScriptRunner::runText("bot", line + "\n", *host_, o, e, ro);
    if (out) *out = o.str();
    if (code != ScriptRunner::kDone && code != ScriptRunner::kUnmet) failure_ = line + ": " + e.str();
    // A caller that passes `out` is asking a question, so unmet is just an answer; for input it is
    // recorded. A later success does not clear failure_.
    if (code == ScriptRunner::kUnmet && out == nullptr) failure_ = line + ": " + e.str();
    return code;
}

int BotSession::act(const std::string& line) {
    // Taken before the command runs, so the logged expectation describes the screen the command
    // was given on.
    const std::string now = screen();
    if (!now.empty() && now != lastScreenExpected_) {
        lines_.push_back("expect-screen " + now);
        lastScreenExpected_ = now;
    }
    lines_.push_back(line);
    // An unmet tap still counts here, and the expect-screen line logged before it stays.
    ++commands_;
    const int code = runLine(line, nullptr);
    // A tap that found its button covered sent nothing and took no time: the replay leaves it out.
    if (code == ScriptRunner::kUnmet) lines_.pop_back();
    return code;
}

std::optional<Value> BotSession::read(const std::string& expression) {
    std::string out;
    if (runLine("dump " + expression, &out) != ScriptRunner::kDone) return std::nullopt;
    // "LINE: EXPR = JSON"
    const std::string marker = expression + " = ";
    const std::size_t at = out.find(marker);
    if (at == std::string::npos) return std::nullopt;
    // For "1: gold = 250" and the expression "gold", the marker is "gold = " and "250" is left to
    // parse.
    std::string json = out.substr(at + marker.size());
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r')) json.pop_back();
    return parseJson(json);
}

double BotSession::number(const std::string& expression, double fallback) {
    const std::optional<Value> v = read(expression);
    return v && v->isNumber() ? v->toNumber() : fallback;
}

bool BotSession::holds(const std::string& expectation) {
    std::string out;
    // Passing `out` keeps an unmet expectation from overwriting failure_.
    return runLine(expectation, &out) == ScriptRunner::kDone;
}

std::vector<std::string> BotSession::buttons() {
    std::vector<std::string> names;
    const std::optional<Value> v = read("platform.buttons");
    if (!v || !v->isArray()) return names;
    for (std::size_t i = 0; i < v->length(); ++i) names.push_back(v->at(i).toString());
    return names;
}

bool BotSession::hasButton(const std::string& name) {
    for (const std::string& b : buttons())
        if (b == name) return true;
    return false;
}

std::string BotSession::screen() {
    const std::vector<ScriptHost::Screen> screens = host_->screens();
    if (screens.empty() || !screens.back().setUp || screens.back().leaving) return {};
    return screens.back().className;
}

double BotSession::nowMs() { return host_->nowMs(); }

bool BotSession::quitRequested() const { return app_->quitRequested(); }

bool BotSession::shot(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // saveScreenshot() gives a value only on failure, which also covers a folder that could not be
    // created above.
    return !host_->saveScreenshot(file.string()).has_value();
}

std::vector<std::string> BotSession::replay() {
    std::vector<std::string> all{"# args: --seed " + std::to_string(options_.seed)};
    all.insert(all.end(), lines_.begin(), lines_.end());
    for (std::string& l : app_->recordingEnding()) all.push_back(std::move(l));
    return all;
}

}  // namespace gld::bot
