#pragma once
#include <memory>

namespace gld {

class GameApplication;
class StaticTable;

// The registry's fields as one table: read and written by name (scripted play, the settings
// record).
const std::shared_ptr<StaticTable>& globalVarsTable();

// Makes the core of the game reachable from scripts: the roots "GlobalVars", "gamePortal" and
// "platform", and the developer helpers of "platform".
void registerCoreScriptBindings(GameApplication& app);

}  // namespace gld
