#pragma once

namespace gld {

// What scripted play reaches of the duel: "HeadlessDuel.run(hero, villain, seed, policy)" giving
// the report, "HeadlessDuel.start(...)" and the root "headlessDuel" (the duel started last) with
// its methods step(frames), finish() and report(), and the fighters' operations as methods of
// "Zuvuze" (run as the duel's own moment when the fighter is the started duel's). A policy is
// "ai", a list of click keys (numbers in it are the luck test's rolls), or a record
// {keys, luckRolls, logDraws}.
void registerBattleScript();

}  // namespace gld
