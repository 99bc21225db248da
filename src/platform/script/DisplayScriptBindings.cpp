/*
 * Puts display objects, the clipboard and the link opener within a script's reach by storing
 * lambdas in ScriptRegistry::instance() under the names scripts write. A lambda checks its
 * argument count, converts the arguments through ScriptArgs and objectOf(), which throw
 * ScriptArgumentError on a mismatch, and then calls the C++ object. New objects go back to the
 * script as reference Values made by refOf(). ScriptEvaluator later finds the entries by name, so
 * registration has to run before a script uses them.
 */
#include "platform/script/DisplayScriptBindings.h"

#include <memory>
#include <string>

#include "platform/display/Polygon.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite3D.h"
#include "platform/display/Stage.h"
#include "platform/display/Stroke.h"
#include "platform/display/TextInput.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LinkOpener.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Gives the T behind a script value. The dynamic_cast also accepts classes derived from T, and a
// value that is no reference ends in the same error as an object of the wrong class. The result is
// borrowed from the shared pointer in `v`, so it must not be kept longer than that.
template <class T>
T& objectOf(std::string_view fn, const Value& v, const char* what) {
    auto* obj = v.isRef() ? dynamic_cast<T*>(v.ref().get()) : nullptr;
    if (!obj) throw ScriptArgumentError(std::string(fn) + ": wanted " + what);
    return *obj;
}

Value refOf(std::shared_ptr<DisplayObject> o) { return Value(std::static_pointer_cast<ValueObject>(std::move(o))); }

// Only an absent argument gives the fallback. A given one must be whole and in range: 16777215
// passes, 16777216 and -1 throw. The range check comes before the cast, which would turn a
// negative number into a large unsigned one.
std::uint32_t colourArg(std::string_view fn, const Args& a, std::size_t i, std::uint32_t fallback) {
    if (i >= a.size()) return fallback;
    const std::int64_t c = ScriptArgs::integer(fn, a, i);
    if (c < 0 || c > 0xffffff) throw ScriptArgumentError(std::string(fn) + ": a colour is 0 to 0xFFFFFF");
    return static_cast<std::uint32_t>(c);
}

// A given argument that is no number throws; it does not fall back.
double numberOr(std::string_view fn, const Args& a, std::size_t i, double fallback) {
    return i < a.size() ? ScriptArgs::number(fn, a, i) : fallback;
}

void registerConstructors(ScriptRegistry& reg) {
    reg.addConstructor("TextInput", [](const Args& a) -> Value {
        constexpr std::string_view fn = "TextInput";
        ScriptArgs::count(fn, a, 2, 5);
        // Optional arguments go by position, so a script that sets the size must also pass a face.
        // With two arguments the size is 12 and the colour 0.
        const std::string face = a.size() > 2 ? ScriptArgs::string(fn, a, 2) : "Albertus-Medium18";
        return refOf(std::make_shared<TextInput>(ScriptArgs::number(fn, a, 0), ScriptArgs::number(fn, a, 1), face,
                                                 numberOr(fn, a, 3, 12), colourArg(fn, a, 4, 0)));
    });
    reg.addConstructor("Polygon", [](const Args& a) -> Value {
        ScriptArgs::count("Polygon", a, 0, 0);
        return refOf(std::make_shared<Polygon>());
    });
    reg.addConstructor("Stroke", [](const Args& a) -> Value {
        ScriptArgs::count("Stroke", a, 0, 0);
        return refOf(std::make_shared<Stroke>());
    });
    reg.addConstructor("Sprite3D", [](const Args& a) -> Value {
        ScriptArgs::count("Sprite3D", a, 0, 0);
        return refOf(std::make_shared<Sprite3D>());
    });
    reg.addConstructor("Quad", [](const Args& a) -> Value {
        constexpr std::string_view fn = "Quad";
        ScriptArgs::count(fn, a, 2, 3);
        return refOf(std::make_shared<Quad>(ScriptArgs::number(fn, a, 0), ScriptArgs::number(fn, a, 1),
                                            colourArg(fn, a, 2, 0xffffff)));
    });
}

void registerMethods(ScriptRegistry& reg) {
    // Registered once per class name because ScriptEvaluator asks for a method under the class
    // name of the value on the left.
    for (const char* container : {"Stage", "Sprite", "Sprite3D"}) {
        // The lambdas keep their own copy of this name. They outlive the loop pass, so a captured
        // reference would dangle by the time a script calls them.
        const std::string fn = std::string(container) + ".addChild";
        reg.addMethod(container, "addChild", [fn](const Value& self, const Args& a) -> Value {
            ScriptArgs::count(fn, a, 1, 1);
            auto& parent = objectOf<DisplayObjectContainer>(fn, self, "a container");
            // Called for its check alone: the static_pointer_cast below verifies nothing, and a
            // wrong type there would be undefined behaviour.
            objectOf<DisplayObject>(fn, a[0], "a display object");
            parent.addChild(std::static_pointer_cast<DisplayObject>(a[0].ref()));
            // The child is the result, so a script can go on with it in the same expression.
            return a[0];
        });
        const std::string byName = std::string(container) + ".getChildByName";
        reg.addMethod(container, "getChildByName", [byName](const Value& self, const Args& a) -> Value {
            ScriptArgs::count(byName, a, 1, 1);
            auto child = objectOf<DisplayObjectContainer>(byName, self, "a container")
                             .getChildByName(ScriptArgs::string(byName, a, 0));
            return child ? refOf(std::move(child)) : Value::null();
        });
    }
    reg.addMethod("Polygon", "addVertex", [](const Value& self, const Args& a) -> Value {
        constexpr std::string_view fn = "Polygon.addVertex";
        ScriptArgs::count(fn, a, 2, 4);
        objectOf<Polygon>(fn, self, "a Polygon")
            .addVertex(ScriptArgs::number(fn, a, 0), ScriptArgs::number(fn, a, 1), colourArg(fn, a, 2, 0xffffff),
                       numberOr(fn, a, 3, 1));
        return Value();
    });
    reg.addMethod("Stroke", "addVertex", [](const Value& self, const Args& a) -> Value {
        constexpr std::string_view fn = "Stroke.addVertex";
        // The third argument is the thickness here, while in Polygon.addVertex it is the colour.
        ScriptArgs::count(fn, a, 2, 5);
        objectOf<Stroke>(fn, self, "a Stroke")
            .addVertex(ScriptArgs::number(fn, a, 0), ScriptArgs::number(fn, a, 1), numberOr(fn, a, 2, 1),
                       colourArg(fn, a, 3, 0xffffff), numberOr(fn, a, 4, 1));
        return Value();
    });
    reg.addMethod("Stroke", "clear", [](const Value& self, const Args& a) -> Value {
        ScriptArgs::count("Stroke.clear", a, 0, 0);
        objectOf<Stroke>("Stroke.clear", self, "a Stroke").clear();
        return Value();
    });
    reg.addMethod("Stroke", "isOnLine", [](const Value& self, const Args& a) -> Value {
        constexpr std::string_view fn = "Stroke.isOnLine";
        ScriptArgs::count(fn, a, 2, 2);
        return Value(objectOf<Stroke>(fn, self, "a Stroke")
                         .isOnLine({ScriptArgs::number(fn, a, 0), ScriptArgs::number(fn, a, 1)}));
    });
}

// These are functions with a dot in their name, not methods. ScriptEvaluator looks up the whole
// dotted name of a call first, so no root called Clipboard or LinkOpener is needed.
void registerServices(ScriptRegistry& reg) {
    reg.addFunction("Clipboard.setText", [](const Args& a) -> Value {
        ScriptArgs::count("Clipboard.setText", a, 1, 1);
        Clipboard::setText(ScriptArgs::string("Clipboard.setText", a, 0));
        return Value();
    });
    reg.addFunction("Clipboard.text", [](const Args& a) -> Value {
        ScriptArgs::count("Clipboard.text", a, 0, 0);
        return Value(Clipboard::text());
    });
    reg.addFunction("LinkOpener.open", [](const Args& a) -> Value {
        ScriptArgs::count("LinkOpener.open", a, 1, 1);
        return Value(LinkOpener::shared().open(ScriptArgs::string("LinkOpener.open", a, 0)));
    });
    reg.addFunction("LinkOpener.opened", [](const Args& a) -> Value {
        ScriptArgs::count("LinkOpener.opened", a, 0, 0);
        // Built anew at each call, so a script that changes the list leaves the opener's own
        // record as it was.
        Value list = Value::array();
        for (const std::string& s : LinkOpener::shared().opened()) list.push(Value(s));
        return list;
    });
}

}  // namespace

void registerDisplayScriptBindings() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    registerConstructors(reg);
    registerMethods(reg);
    registerServices(reg);
}

}  // namespace gld
