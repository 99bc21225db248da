/*
 * Binds button names, analytics, sound state and game-centre calls into the script registry. Each
 * function checks its argument count, then looks up its service in GlobalVars at the moment of the
 * call, so services may be created, replaced or dropped after registration. A missing service
 * yields an empty, false or zero answer instead of an error.
 */
#include "game/core/CoreServicesScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/core/ButtonName.h"
#include "game/core/GameCenterInterface.h"
#include "game/core/GlobalVars.h"
#include "game/core/GoogleAnalytics.h"
#include "game/core/SoundManager.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/values/StaticTable.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Built from ButtonName::all(), so a constant missing from that list can't be reached by scripts.
std::shared_ptr<StaticTable> makeButtonNameTable() {
    auto table = std::make_shared<StaticTable>("ButtonName");
    for (const ButtonName::Entry& e : ButtonName::all()) table->constant(std::string(e.constant), Value(e.value));
    return table;
}

}  // namespace

void registerCoreServicesScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();

    const auto buttonNames = makeButtonNameTable();
    // The lambda holds a shared pointer to the table, which keeps it alive after this function
    // returns; every lookup hands out the same table.
    reg.addRoot("ButtonName", [buttonNames] { return Value(std::static_pointer_cast<ValueObject>(buttonNames)); });

    reg.addFunction("googleAnalytics.screenViews", [](const Args& a) {
        ScriptArgs::count("googleAnalytics.screenViews", a, 0, 0);
        Value list = Value::array();
        // Names are copied into a new array, so a script may change its list without touching the
        // adapter's.
        if (const auto& analytics = GlobalVars::googleAnalytics)
            for (const std::string& name : analytics->screenViews()) list.push(Value(name));
        return list;
    });
    reg.addFunction("googleAnalytics.clearScreenViews", [](const Args& a) {
        ScriptArgs::count("googleAnalytics.clearScreenViews", a, 0, 0);
        if (const auto& analytics = GlobalVars::googleAnalytics) analytics->clearScreenViews();
        return Value();
    });

    // Whether a sound id has been played and not since stopped by stopSound.
    reg.addFunction("gameSounds.soundIsPlaying", [](const Args& a) {
        ScriptArgs::count("gameSounds.soundIsPlaying", a, 1, 1);
        const auto& sounds = GlobalVars::gameSounds;
        // The id is read only when there is a sound manager; playProgress below reads its id first
        // in either case.
        return Value(sounds ? sounds->soundIsPlaying(ScriptArgs::string("gameSounds.soundIsPlaying", a, 0)) : false);
    });

    // How far the latest play of a sound id has got: {lengthMs, playedMs, runsDone, positionMs},
    // all 0 when it has no record or its play is over; a loop that came round has runsDone above 0.
    reg.addFunction("gameSounds.playProgress", [](const Args& a) {
        ScriptArgs::count("gameSounds.playProgress", a, 1, 1);
        const std::string id = ScriptArgs::string("gameSounds.playProgress", a, 0);
        const auto& sounds = GlobalVars::gameSounds;
        // Without a sound manager a default PlayProgress stands in, so the script gets an object
        // with the same four fields.
        const SoundManager::PlayProgress p = sounds ? sounds->playProgress(id) : SoundManager::PlayProgress{};
        Value v = Value::object();
        v.set("lengthMs", Value(p.lengthMs));
        v.set("playedMs", Value(p.playedMs));
        v.set("runsDone", Value(p.runsDone));
        v.set("positionMs", Value(p.positionMs));
        return v;
    });

    reg.addFunction("gameCenterInterface.checkAuthentication", [](const Args& a) {
        ScriptArgs::count("gameCenterInterface.checkAuthentication", a, 0, 0);
        const auto& gameCenter = GlobalVars::gameCenterInterface;
        // False covers both a missing adapter and a player who isn't signed in; scripts can't tell
        // them apart.
        return Value(gameCenter ? gameCenter->checkAuthentication() : false);
    });
    reg.addFunction("gameCenterInterface.showLeaderboard", [](const Args& a) {
        ScriptArgs::count("gameCenterInterface.showLeaderboard", a, 0, 0);
        if (const auto& gameCenter = GlobalVars::gameCenterInterface) gameCenter->showLeaderboard();
        return Value();
    });
}

}  // namespace gld
