/*
 * Publishes the tournament screens' steps and the round decision to the script registry; nothing
 * is available to scripts until registerTourneyScript runs. A step call passes through one shared
 * wrapper that checks the arguments, finds the screen behind the script value and then calls the
 * member function on it. The round decision needs no screen: a script record is turned into an
 * Arrival, decided, and turned back into a record.
 */
#include "game/contests/TourneyScript.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/contests/CompeteMenu.h"
#include "game/contests/TournamentMenu.h"
#include "game/contests/TournamentRounds.h"
#include "game/contests/WinTournamentMenu.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Registers one wrapper per listed step. Each wrapper copies the full name and the member pointer,
// because the list and the className reference are gone by the time a script calls it.
template <class Screen>
void addSteps(ScriptRegistry& reg, const std::string& className,
              std::initializer_list<std::pair<const char*, void (Screen::*)()>> steps) {
    for (const auto& [name, step] : steps) {
        const std::string fn = className + "." + name;
        reg.addMethod(className, name, [fn, step = step](const Value& self, const Args& a) {
            ScriptArgs::count(fn, a, 0, 0);
            // A value that is no reference, or refers to another type, ends up null here and
            // raises an error. The class in the message is the part of fn before the dot, such as
            // "TournamentMenu" from "TournamentMenu.moveHero".
            auto screen = self.isRef() ? std::dynamic_pointer_cast<Screen>(self.ref()) : nullptr;
            if (!screen)
                throw ScriptArgumentError(fn + ": called on something that is not a " + fn.substr(0, fn.find('.')));
            // A step on a screen already torn down does nothing and returns an empty Value, so a
            // late script call is no error. The local shared pointer keeps the screen alive until
            // the step returns, even if the step leaves that screen.
            if (!screen->tornDown()) (screen.get()->*step)();
            return Value();
        });
    }
}

}  // namespace

void registerTourneyScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    using T = TournamentMenu;
    addSteps<T>(reg, "TournamentMenu",
                {{"doPreTournament", &T::doPreTournament},
                 {"doLastCastle", &T::doLastCastle},
                 {"moveHero", &T::moveHero},
                 {"addTournamentInfo", &T::addTournamentInfo},
                 {"beginFight", &T::beginFight},
                 {"leaveTournament", &T::leaveTournament}});
    using C = CompeteMenu;
    addSteps<C>(reg, "CompeteMenu",
                {{"beginNobleDeeds", &C::beginNobleDeeds},
                 {"endNobleDeeds", &C::endNobleDeeds},
                 {"prepareForBattle", &C::prepareForBattle},
                 {"gotoTournament", &C::gotoTournament}});
    using W = WinTournamentMenu;
    addSteps<W>(reg, "WinTournamentMenu", {{"activateButtons", &W::activateButtons}, {"shakeScreen", &W::shakeScreen}});

    // Changes no game state, so a script can try any arrival. The keys read and written here match
    // the C++ member names and must be kept in step with Arrival and Decision.
    reg.addFunction("TournamentRounds.decide", [](const Args& a) {
        constexpr std::string_view fn = "TournamentRounds.decide";
        ScriptArgs::count(fn, a, 2, 2);
        const Value& in = a[0];
        if (!in.isObject()) throw ScriptArgumentError(std::string(fn) + ": the arrival is a record");
        TournamentRounds::Arrival arrival;
        arrival.usedScroll = in.get("usedScroll").toBool();
        arrival.tournamentInProgress = in.get("tournamentInProgress").toBool();
        arrival.returnToBossFight = in.get("returnToBossFight").toBool();
        arrival.tournamentCostPaid = in.get("tournamentCostPaid").toBool();
        arrival.tournamentRound = static_cast<int>(in.get("tournamentRound").toInt());
        arrival.lastTournamentRound = static_cast<int>(in.get("lastTournamentRound").toInt());
        const auto d = TournamentRounds::decide(arrival, ScriptArgs::int32(fn, a, 1));
        Value out = Value::object();
        out.set("round", Value(d.round));
        out.set("opponentEntry", Value(d.opponentEntry));
        out.set("bossFight", Value(d.bossFight));
        out.set("clearReturnToBossFight", Value(d.clearReturnToBossFight));
        out.set("visit", Value(TournamentRounds::visitName(d.visit)));
        out.set("shownRound", Value(d.shownRound));
        return out;
    });
}

}  // namespace gld
