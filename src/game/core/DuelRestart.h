#pragma once
#include <memory>

namespace gld {

class BaseMenu;

// The duel's restart after an error: given the current screen, start a new turn if it is the
// duel and say whether it was. The shell asks it only while the current screen name is
// "ArenaMenu". A seam to the duel screen, which fills it when it arrives (tracker issue 15); the
// composition root sets it on the shell.
class DuelRestart {
public:
    virtual ~DuelRestart() = default;
    virtual bool restartTurn(const std::shared_ptr<BaseMenu>& currentMenu) = 0;
};

}  // namespace gld
