/*
 * Keeps the names a script can use in four tables: roots, functions, methods and constructors.
 * Registering stores a callable under its name, and a later registration of the same name replaces
 * the earlier one. Lookups return a copy, or nothing for an unknown name, so the caller decides
 * how to report it.
 */
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

template <class Map>
std::optional<typename Map::mapped_type> lookUp(const Map& m, std::string_view key) {
    auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    return it->second;
}

}  // namespace

ScriptRegistry& ScriptRegistry::instance() {
    // Built on the first call and shared by all callers of instance().
    static ScriptRegistry registry;
    return registry;
}

void ScriptRegistry::addRoot(const std::string& name, Getter get, Setter set) {
    roots_[name] = Root{std::move(get), std::move(set)};
}

void ScriptRegistry::addFunction(const std::string& dottedName, Function fn) { functions_[dottedName] = std::move(fn); }

void ScriptRegistry::addMethod(const std::string& className, const std::string& methodName, Method fn) {
    methods_[className + "." + methodName] = std::move(fn);
}

void ScriptRegistry::addConstructor(const std::string& className, Function fn) {
    constructors_[className] = std::move(fn);
}

std::optional<ScriptRegistry::Root> ScriptRegistry::root(std::string_view name) const { return lookUp(roots_, name); }

std::optional<ScriptRegistry::Function> ScriptRegistry::function(std::string_view dottedName) const {
    return lookUp(functions_, dottedName);
}

std::optional<ScriptRegistry::Method> ScriptRegistry::method(std::string_view className,
                                                             std::string_view methodName) const {
    // Must join the names exactly as addMethod does, class, dot, method, or registered methods are
    // not found.
    std::string key;
    key.reserve(className.size() + 1 + methodName.size());
    key.append(className).append(".").append(methodName);
    return lookUp(methods_, key);
}

std::optional<ScriptRegistry::Function> ScriptRegistry::constructor(std::string_view className) const {
    return lookUp(constructors_, className);
}

std::vector<std::string> ScriptRegistry::rootNames() const {
    std::vector<std::string> names;
    for (const auto& [name, r] : roots_) names.push_back(name);
    return names;
}

// Copies already returned by lookups stay valid, since they do not point into the tables.
void ScriptRegistry::clear() {
    roots_.clear();
    functions_.clear();
    methods_.clear();
    constructors_.clear();
}

}  // namespace gld
