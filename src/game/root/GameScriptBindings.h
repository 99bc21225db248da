#pragma once
#include <functional>
#include <memory>

#include "platform/values/Value.h"

namespace gld {

class GameApplication;
class StaticTable;
class CharacterObject;

// Turns a character record into a script value; filled by the characters module.
inline std::function<Value(const std::shared_ptr<CharacterObject>&)> characterValueHook;

// The registry's fields as one table: read and written by name (scripted play, the settings
// record).
const std::shared_ptr<StaticTable>& globalVarsTable();

// Makes the core of the game reachable from scripts: the roots "GlobalVars", "gamePortal" and
// "platform", and the developer helpers of "platform".
void registerCoreScriptBindings(GameApplication& app);

}  // namespace gld
