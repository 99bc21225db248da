#pragma once
#include <memory>

#include "platform/values/Value.h"

namespace gld {

class GameApplication;
class StaticTable;

// The registry's fields that scripts reach, as one table read and written by name; built from
// GlobalVars' field table.
const std::shared_ptr<StaticTable>& globalVarsTable();

// Makes the core of the game reachable from scripts: the roots "GlobalVars", "gamePortal" and
// "platform", and the developer helpers of "platform".
void registerCoreScriptBindings(GameApplication& app);

}  // namespace gld
