#pragma once

namespace gld {

// What the tournament's victory screen asks of the duel that won it: the duel screen implements
// it and stays on stage as GlobalVars::arenaMenu, so the victory reaches it with a cross-cast
// (std::dynamic_pointer_cast<TournamentFinal>) and never includes the duel screen's header.
class TournamentFinal {
public:
    virtual ~TournamentFinal() = default;
    // "Victory!" was tapped: the duel finishes its wrap-up and leaves.
    virtual void winTournamentDone() = 0;
};

}  // namespace gld
