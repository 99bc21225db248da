#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// The names a script can reach, filled by the game at start-up:
// - roots: a name and a getter ("GlobalVars", "tomeOfTime", "gamePortal"), optionally a setter;
//   a bare name that is no root means a field of the root "GlobalVars";
// - functions by their whole dotted name ("tomeOfKnowledge.getWeaponInfo");
// - methods by the class name of the value they are called on ("CharacterObject.addXP"); plain
//   values have the class names Number, String, Boolean, Array, Object and ByteArray;
// - constructors by class name ("CharacterObject").
// Callables throw ScriptArgumentError for a wrong argument (ScriptArgs helps with that).
class ScriptRegistry {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;
    using Function = std::function<Value(const std::vector<Value>& args)>;
    using Method = std::function<Value(const Value& self, const std::vector<Value>& args)>;

    struct Root {
        Getter get;
        Setter set;  // empty: the root cannot be replaced by `set`
    };

    // The process-wide registry the game fills and scripted play reads.
    static ScriptRegistry& instance();

    // Adding a name that is already there replaces it.
    void addRoot(const std::string& name, Getter get, Setter set = nullptr);
    void addFunction(const std::string& dottedName, Function fn);
    void addMethod(const std::string& className, const std::string& methodName, Method fn);
    void addConstructor(const std::string& className, Function fn);

    // Look-ups return copies, so a callable may change the registry while it runs.
    std::optional<Root> root(std::string_view name) const;
    std::optional<Function> function(std::string_view dottedName) const;
    std::optional<Method> method(std::string_view className, std::string_view methodName) const;
    std::optional<Function> constructor(std::string_view className) const;

    std::vector<std::string> rootNames() const;
    void clear();

private:
    std::map<std::string, Root, std::less<>> roots_;
    std::map<std::string, Function, std::less<>> functions_;
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, Function, std::less<>> constructors_;
};

}  // namespace gld
