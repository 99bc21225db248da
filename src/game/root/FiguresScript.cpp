/*
 * Gives scripts a "figures" root for making, listing, seating and clearing knights and horses, and
 * method tables for driving them one by one. Script values come in as argument lists, are checked
 * and cast to the real figure types, and the call's result goes back as a Value. Figures made here
 * are held in one shared list, which the root reads, a new shadow searches for its jouster, and
 * the clearing step empties. Knight methods and horse methods sit in two tables of plain
 * functions, and registration wraps each entry with its argument count check and the cast of the
 * figure it is called on.
 */
#include "game/root/FiguresScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/characters/Archer.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Horse.h"
#include "game/characters/HorseObject.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GamePortal.h"
#include "platform/render/BlendMode.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;
using A = ScriptArgs;

// Holds shared ownership in order of adding, so a figure taken off the stage stays alive until
// releaseScriptedFigures empties the list. A figure's own killMe method does not take it out.
std::vector<std::shared_ptr<DisplayObject>>& added() {
    static std::vector<std::shared_ptr<DisplayObject>> list;
    return list;
}

// Turns a script value into a T or throws, so callers may use the result without a null check. A
// plain value, an empty reference and an object of another type fail alike, with a message such as
// "figures.seat: a Horse expected".
template <class T>
std::shared_ptr<T> as(const Value& v, const std::string& fn, const char* what) {
    auto object = v.isRef() ? std::dynamic_pointer_cast<T>(v.ref()) : nullptr;
    if (!object) throw ScriptArgumentError(fn + ": " + what + " expected");
    return object;
}

// A missing point becomes script null rather than {0, 0}, so a script can tell "no such point"
// from the origin.
Value pointValue(const std::optional<Point>& p) {
    if (!p) return Value::null();
    Value v = Value::object();
    v.set("x", p->x);
    v.set("y", p->y);
    return v;
}

// The pointer is borrowed and meant for use at once. A disposed menu may still be the current one,
// so it is passed over for the portal; with no portal either the result is null, which figureAdd
// reports as an error.
DisplayObjectContainer* defaultParent() {
    if (GlobalVars::currentMenu && !GlobalVars::currentMenu->isDisposed()) return GlobalVars::currentMenu.get();
    return GlobalVars::gamePortal.get();
}

// A part's picture, for the look-ups of tint and blend.
Image* partImage(const Character& c, const std::string& part) {
    // Both a part without a bone and a bone without a picture give null, which the tint and blend
    // look-ups hand to the script as null.
    Bone* b = c.retrieveBone(part);
    return b && b->image() ? b->image().get() : nullptr;
}

// Settles the parent before making anything, so a call with nowhere to put the figure throws with
// no figure built and the list unchanged.
Value figureAdd(const Args& a) {
    const std::string fn = "figures.add";
    A::count(fn, a, 4, 5);
    const std::string kind = A::string(fn, a, 0);
    // Only leaving the fifth argument out selects the default parent; an explicit null throws. A
    // display object that is no container gives null here and is refused by the next check.
    DisplayObjectContainer* parent =
        a.size() > 4 ? as<DisplayObject>(a[4], fn, "a display object")->asContainer() : defaultParent();
    if (!parent) throw ScriptArgumentError(fn + ": nowhere to add the figure");
    std::shared_ptr<DisplayObject> figure;
    if (kind == "Horse") {
        // Only a horse may come without a record: null is passed on as an empty pointer, while any
        // other value must be a HorseObject.
        std::shared_ptr<HorseObject> horse = a[1].isNullish() ? nullptr : as<HorseObject>(a[1], fn, "a HorseObject");
        figure = std::make_shared<Horse>(horse);
    } else {
        // The record is checked before the kind, so an unknown kind with a bad record reports the
        // record.
        auto record = as<CharacterObject>(a[1], fn, "a CharacterObject");
        if (kind == "Character") figure = Character::make<Character>(record);
        else if (kind == "Jouster") figure = Character::make<Jouster>(record);
        else if (kind == "Archer") figure = Character::make<Archer>(record);
        else if (kind == "JousterShadow") {
            auto shadow = Character::make<JousterShadow>(record);
            // Searches from the newest figure back. After Jouster A, Horse, Jouster B, a new
            // shadow gets B. The shadow itself is not in the list yet, and with no jouster there
            // it is left without a caster.
            for (auto it = added().rbegin(); it != added().rend(); ++it) {
                if (auto j = std::dynamic_pointer_cast<Jouster>(*it)) {
                    shadow->setShadowCaster(j);
                    break;
                }
            }
            figure = shadow;
        } else {
            throw ScriptArgumentError(fn + ": no figure kind \"" + kind + "\"");
        }
    }
    figure->setPosition(A::number(fn, a, 2), A::number(fn, a, 3));
    // Listed before it joins the parent, so whatever its arrival sets off already finds it in the
    // list.
    added().push_back(figure);
    parent->addChild(figure);
    return Value(std::static_pointer_cast<ValueObject>(figure));
}

// One script method of a knight figure. The wrapper in registerFiguresScript checks the count
// against minArgs and maxArgs, both inclusive, so run may read the first minArgs arguments
// unchecked but must test the size for later ones.
struct FigureMethod {
    const char* name;
    std::size_t minArgs, maxArgs;
    Value (*run)(Character& c, const std::string& fn, const Args& a);
};

// Shared by the four knight classes, so an entry meant for one of them must cast the figure itself
// and throw when it is another kind.
const std::vector<FigureMethod>& figureMethods() {
    static const std::vector<FigureMethod> methods = {
        {"animate", 1, 4,
         [](Character& c, const std::string& fn, const Args& a) {
             // Looping may be given as a boolean or a number: 0 plays once, 2 loops, and leaving
             // it out loops.
             const bool loop = a.size() > 1 ? (a[1].isBool() ? a[1].toBool() : A::number(fn, a, 1) != 0) : true;
             c.animate(A::string(fn, a, 0), loop, A::int32Or(fn, a, 2, 1), A::int32Or(fn, a, 3, 1));
             return Value();
         }},
        {"skinCharacter", 0, 0,
         [](Character& c, const std::string&, const Args&) {
             c.skinCharacter();
             return Value();
         }},
        {"checkDamagedArmour", 0, 0,
         [](Character& c, const std::string&, const Args&) {
             c.checkDamagedArmour();
             return Value();
         }},
        {"switchWeapon", 1, 1,
         [](Character& c, const std::string& fn, const Args& a) {
             c.switchWeapon(A::string(fn, a, 0));
             return Value();
         }},
        {"changeTexture", 3, 4,
         [](Character& c, const std::string& fn, const Args& a) {
             c.changeTexture(A::string(fn, a, 0), A::string(fn, a, 1), A::int32(fn, a, 2),
                             static_cast<std::uint32_t>(a.size() > 3 ? A::integer(fn, a, 3) : 0));
             return Value();
         }},
        {"showBone", 2, 2,
         [](Character& c, const std::string& fn, const Args& a) {
             c.showBone(A::string(fn, a, 0), A::boolean(fn, a, 1));
             return Value();
         }},
        {"showAllBones", 1, 1,
         [](Character& c, const std::string& fn, const Args& a) {
             c.showAllBones(A::boolean(fn, a, 0));
             return Value();
         }},
        {"getBonePoint", 2, 2,
         [](Character& c, const std::string& fn, const Args& a) {
             // The local pointer keeps the space object alive while getBonePoint works with the
             // raw one.
             auto space = as<DisplayObject>(a[1], fn, "a display object");
             return pointValue(c.getBonePoint(A::string(fn, a, 0), space.get()));
         }},
        {"partTexture", 1, 1,
         [](Character& c, const std::string& fn, const Args& a) { return Value(c.partTexture(A::string(fn, a, 0))); }},
        {"partShown", 1, 1,
         [](Character& c, const std::string& fn, const Args& a) {
             // An unknown part answers false instead of throwing, just like a hidden one.
             Bone* b = c.retrieveBone(A::string(fn, a, 0));
             return Value(b != nullptr && b->showsImage());
         }},
        {"partTint", 1, 1,
         [](Character& c, const std::string& fn, const Args& a) {
             Image* i = partImage(c, A::string(fn, a, 0));
             return i ? Value(static_cast<double>(i->color())) : Value::null();
         }},
        {"partBlendMode", 1, 1,
         [](Character& c, const std::string& fn, const Args& a) {
             Image* i = partImage(c, A::string(fn, a, 0));
             return i ? Value(BlendModes::name(i->blendMode())) : Value::null();
         }},
        {"initJump", 2, 4,
         [](Character& c, const std::string& fn, const Args& a) {
             // Left out, the third argument counts as 0 and the fourth as false; the size test
             // comes first so that a[3] is not read past the end.
             c.initJump(A::int32(fn, a, 0), A::int32(fn, a, 1), a.size() > 2 ? A::number(fn, a, 2) : 0.0,
                        a.size() > 3 && A::boolean(fn, a, 3));
             return Value();
         }},
        {"throwBone", 2, 3,
         [](Character& c, const std::string& fn, const Args& a) {
             // Unlike initJump's flag, this one counts as true when left out.
             c.throwBone(A::string(fn, a, 0), A::string(fn, a, 1), a.size() < 3 || A::boolean(fn, a, 2));
             return Value();
         }},
        {"takeBackReference", 0, 0,
         [](Character& c, const std::string&, const Args&) {
             c.takeBackReference();
             return Value();
         }},
        {"killMe", 0, 0,
         [](Character& c, const std::string&, const Args&) {
             c.killMe();
             return Value();
         }},
        {"pauseAnim", 0, 0,
         [](Character& c, const std::string&, const Args&) {
             c.pauseAnim();
             return Value();
         }},
        {"playAnim", 0, 0,
         [](Character& c, const std::string&, const Args&) {
             c.playAnim();
             return Value();
         }},
        {"animateTiltResult", 2, 2,
         [](Character& c, const std::string& fn, const Args& a) {
             // The method is registered for plain knights and archers too, so calling it on one
             // ends here with, say, "Archer.animateTiltResult: not a Jouster".
             auto* j = dynamic_cast<Jouster*>(&c);
             if (!j) throw ScriptArgumentError(fn + ": not a Jouster");
             j->animateTiltResult(A::string(fn, a, 0), A::boolean(fn, a, 1));
             return Value();
         }},
        {"aimLance", 0, 0,
         [](Character& c, const std::string& fn, const Args&) {
             auto* j = dynamic_cast<Jouster*>(&c);
             if (!j) throw ScriptArgumentError(fn + ": not a Jouster");
             j->aimLance();
             return Value();
         }},
        {"setShadowCaster", 1, 1,
         [](Character& c, const std::string& fn, const Args& a) {
             auto* s = dynamic_cast<JousterShadow*>(&c);
             if (!s) throw ScriptArgumentError(fn + ": not a JousterShadow");
             // A null argument throws, so a script can swap the caster but not clear it through
             // this method.
             s->setShadowCaster(as<Jouster>(a[0], fn, "a Jouster"));
             return Value();
         }},
    };
    return methods;
}

// The horse's counterpart of FigureMethod, under the same argument count rule; it is separate
// because run takes a Horse.
struct HorseMethod {
    const char* name;
    std::size_t minArgs, maxArgs;
    Value (*run)(Horse& h, const std::string& fn, const Args& a);
};

const std::vector<HorseMethod>& horseMethods() {
    static const std::vector<HorseMethod> methods = {
        {"animate", 1, 2,
         [](Horse& h, const std::string& fn, const Args& a) {
             const bool loop = a.size() > 1 ? (a[1].isBool() ? a[1].toBool() : A::number(fn, a, 1) != 0) : true;
             h.animate(A::string(fn, a, 0), loop);
             return Value();
         }},
        {"resetArmature", 0, 0,
         [](Horse& h, const std::string&, const Args&) {
             h.resetArmature();
             return Value();
         }},
        {"skinCharacter", 0, 0,
         [](Horse& h, const std::string&, const Args&) {
             h.skinCharacter();
             return Value();
         }},
        {"setHorseObject", 1, 1,
         [](Horse& h, const std::string& fn, const Args& a) {
             // Null is refused here, although figures.add accepts it for a horse.
             h.setHorseObject(as<HorseObject>(a[0], fn, "a HorseObject"));
             return Value();
         }},
        {"getBoneRotation", 1, 1,
         [](Horse& h, const std::string& fn, const Args& a) { return Value(h.getBoneRotation(A::string(fn, a, 0))); }},
        {"getBonePoint", 2, 2,
         [](Horse& h, const std::string& fn, const Args& a) {
             auto space = as<DisplayObject>(a[1], fn, "a display object");
             return pointValue(h.getBonePoint(A::string(fn, a, 0), space.get()));
         }},
        {"partTint", 1, 1,
         [](Horse& h, const std::string& fn, const Args& a) {
             // The armature itself may be absent, so it is tested before the bone and the picture;
             // any gap gives null.
             Bone* b = h.armature() ? h.armature()->bone(A::string(fn, a, 0)) : nullptr;
             return b && b->image() ? Value(static_cast<double>(b->image()->color())) : Value::null();
         }},
        {"killMe", 0, 0,
         [](Horse& h, const std::string&, const Args&) {
             h.killMe();
             return Value();
         }},
    };
    return methods;
}

// Seats a rider on a horse's saddle, in the rider's parent space, turned with the saddle.
Value seat(const Args& a) {
    const std::string fn = "figures.seat";
    A::count(fn, a, 2, 2);
    auto rider = as<DisplayObject>(a[0], fn, "a figure");
    auto horse = as<Horse>(a[1], fn, "a Horse");
    // The parent's space is the one a position is set in, so a rider that is not on display cannot
    // be seated and the script gets false.
    const DisplayObject* space = rider->parent();
    if (!space) return Value(false);
    const auto at = horse->getBonePoint("saddle", space);
    if (!at) return Value(false);
    rider->setPosition(at->x, at->y);
    // Point and rotation are both measured in the rider's parent space, so horse and rider may
    // hang under different parents. Nothing links the two afterwards: once the horse moves, the
    // script has to seat the rider again.
    rider->setRotation(horse->getBoneRotation("saddle", space));
    return Value(true);
}

}  // namespace

void releaseScriptedFigures() {
    // Taken out first: a figure's killMe may reach scripted play again.
    const std::vector<std::shared_ptr<DisplayObject>> figures = std::move(added());
    // Leaves the list plainly empty before the first killMe. A nested figures.clear then finds
    // none of these figures again, and a figure added meanwhile stays listed for the next
    // clearing.
    added().clear();
    // The local vector still owns the figures, so none is destroyed in the middle of its own
    // killMe.
    for (const auto& f : figures) {
        if (auto c = std::dynamic_pointer_cast<Character>(f)) c->killMe();
        else if (auto h = std::dynamic_pointer_cast<Horse>(f)) h->killMe();
    }
}

void registerFiguresScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    reg.addRoot("figures", [] {
        Value v = Value::object("figures");
        Value all = Value::array();
        // The array is a fresh copy of the list, so a script that keeps it does not see later
        // additions or a clearing.
        for (const auto& f : added()) all.push(Value(std::static_pointer_cast<ValueObject>(f)));
        v.set("all", all);
        v.set("count", static_cast<int>(added().size()));
        return v;
    });
    reg.addFunction("figures.add", figureAdd);
    reg.addFunction("figures.seat", seat);
    reg.addFunction("figures.clear", [](const Args&) {
        releaseScriptedFigures();
        return Value();
    });
    for (const char* cls : {"Character", "Jouster", "JousterShadow", "Archer"}) {
        for (const FigureMethod& m : figureMethods()) {
            // The entry is copied into the wrapper, and cls points to a string literal, so both
            // outlast the loop. The class name goes into messages, as in "Jouster.animate".
            reg.addMethod(cls, m.name, [m, cls](const Value& self, const Args& a) {
                const std::string fn = std::string(cls) + "." + m.name;
                A::count(fn, a, m.minArgs, m.maxArgs);
                // The temporary shared pointer lives until the call returns, which keeps the
                // figure alive even if the method drops its other owners.
                return m.run(*as<Character>(self, fn, "a figure"), fn, a);
            });
        }
    }
    for (const HorseMethod& m : horseMethods()) {
        reg.addMethod("Horse", m.name, [m](const Value& self, const Args& a) {
            const std::string fn = std::string("Horse.") + m.name;
            A::count(fn, a, m.minArgs, m.maxArgs);
            return m.run(*as<Horse>(self, fn, "a Horse"), fn, a);
        });
    }
}

}  // namespace gld
