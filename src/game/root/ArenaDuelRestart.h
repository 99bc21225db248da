#pragma once
#include "game/core/DuelRestart.h"

namespace gld {

// The shell's way back into a duel after an error: the duel screen's loop starts a new turn while
// the duel is current and not over.
class ArenaDuelRestart : public DuelRestart {
public:
    bool restartTurn(const std::shared_ptr<BaseMenu>& currentMenu) override;
};

}  // namespace gld
