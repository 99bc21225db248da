#pragma once

namespace gld {

// Scripted play's reach to the tournament's screens, beyond the base screen's methods: the map's
// steps (doPreTournament, doLastCastle, moveHero, addTournamentInfo, beginFight, leaveTournament),
// the grounds' (beginNobleDeeds, endNobleDeeds, prepareForBattle, gotoTournament) and the
// victory's (activateButtons, shakeScreen), each called on the screen it names; and the round
// rules as TournamentRounds.decide(arrival, maxZuvuzes), a record of the decision.
void registerTourneyScript();

}  // namespace gld
