// What scripted play can call of the save service: its five storage operations, on the one
// service of the run (GlobalVars::amf). Loads and deletes report through their events, which a
// script reads with `events LoadCharacterFinished`.
#include <memory>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/saves/amfPHP.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Held for the length of the call.
std::shared_ptr<amfPHP> service(const std::string& fn) {
    if (!GlobalVars::amf) throw ScriptArgumentError(fn + ": the save service is not running");
    return GlobalVars::amf;
}

std::int64_t idArg(const std::string& fn, const Args& args) {
    ScriptArgs::count(fn, args, 1, 1);
    return ScriptArgs::integer(fn, args, 0);
}

}  // namespace

void registerSavesScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    reg.addFunction("amf.saveCharacter", [](const Args& args) -> Value {
        ScriptArgs::count("amf.saveCharacter", args, 0, 0);
        service("amf.saveCharacter")->saveCharacter();
        return Value();
    });
    reg.addFunction("amf.loadCharacter", [](const Args& args) -> Value {
        const std::int64_t id = idArg("amf.loadCharacter", args);
        service("amf.loadCharacter")->loadCharacter(id);
        return Value();
    });
    reg.addFunction("amf.deleteCharacter", [](const Args& args) -> Value {
        const std::int64_t id = idArg("amf.deleteCharacter", args);
        service("amf.deleteCharacter")->deleteCharacter(id);
        return Value();
    });
    reg.addFunction("amf.saveSettings", [](const Args& args) -> Value {
        ScriptArgs::count("amf.saveSettings", args, 0, 0);
        service("amf.saveSettings")->saveSettings();
        return Value();
    });
    reg.addFunction("amf.loadSettings", [](const Args& args) -> Value {
        ScriptArgs::count("amf.loadSettings", args, 0, 0);
        service("amf.loadSettings")->loadSettings();
        return Value();
    });
}

}  // namespace gld
