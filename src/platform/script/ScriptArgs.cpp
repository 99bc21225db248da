/*
 * Turns script arguments into C++ values or throws a ScriptArgumentError that says what was wanted
 * and what was found. The typed getters test that the index exists before they read the value, so
 * they do not depend on an earlier count(), which adds the check for surplus arguments. int32Or()
 * goes through int32() and that through integer(), which keeps the whole-number rules in one
 * place.
 */
#include "platform/script/ScriptArgs.h"

#include <climits>

#include <cmath>

#include "platform/script/ScriptArgumentError.h"
#include "platform/values/Json.h"

namespace gld {
namespace {

// Takes the zero-based index and prints it plus one: a missing second argument reads "argument 2:
// wanted a number, found nothing".
[[noreturn]] void wrong(std::string_view fn, std::size_t i, std::string_view wanted, const std::vector<Value>& args) {
    std::string found = i < args.size() ? toJson(args[i]) : std::string("nothing");
    throw ScriptArgumentError(std::string(fn) + " argument " + std::to_string(i + 1) + ": wanted " +
                              std::string(wanted) + ", found " + found);
}

}  // namespace

void ScriptArgs::count(std::string_view fn, const std::vector<Value>& args, std::size_t min, std::size_t max) {
    if (args.size() >= min && args.size() <= max) return;
    std::string wanted = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw ScriptArgumentError(std::string(fn) + ": wanted " + wanted + " arguments, found " +
                              std::to_string(args.size()));
}

double ScriptArgs::number(std::string_view fn, const std::vector<Value>& args, std::size_t i) {
    if (i >= args.size() || !args[i].isNumber()) wrong(fn, i, "a number", args);
    return args[i].asDouble();
}

std::int64_t ScriptArgs::integer(std::string_view fn, const std::vector<Value>& args, std::size_t i) {
    if (i < args.size() && args[i].isInt()) {
        const std::int64_t v = args[i].asInt();
        // Up to 2^53 a double holds every whole number exactly, so Int and Double arguments get
        // the same range.
        if (v >= -(std::int64_t{1} << 53) && v <= (std::int64_t{1} << 53)) return v;
    }
    if (i < args.size() && args[i].isDouble()) {
        const double d = args[i].asDouble();
        // 2.0 passes and 2.5 does not; NaN and the infinities are refused. The bound also keeps
        // the cast to int64 defined.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0)
            return static_cast<std::int64_t>(d);
    }
    wrong(fn, i, "a whole number", args);
}

std::string ScriptArgs::string(std::string_view fn, const std::vector<Value>& args, std::size_t i) {
    if (i >= args.size() || !args[i].isString()) wrong(fn, i, "a string", args);
    return args[i].asString();
}

bool ScriptArgs::boolean(std::string_view fn, const std::vector<Value>& args, std::size_t i) {
    if (i >= args.size() || !args[i].isBool()) wrong(fn, i, "true or false", args);
    return args[i].asBool();
}

int ScriptArgs::int32(std::string_view fn, const std::vector<Value>& args, std::size_t i) {
    const std::int64_t v = integer(fn, args, i);
    if (v < INT_MIN || v > INT_MAX)
        throw ScriptArgumentError(std::string(fn) + " argument " + std::to_string(i + 1) + ": " + std::to_string(v) +
                                  " is out of range");
    return static_cast<int>(v);
}

// Only absence gives the fallback; a null that is passed counts as given and throws.
int ScriptArgs::int32Or(std::string_view fn, const std::vector<Value>& args, std::size_t i, int fallback) {
    return i < args.size() ? int32(fn, args, i) : fallback;
}

}  // namespace gld
