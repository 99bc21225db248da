/*
 * Gives a script two ways into a pretend game. Expressions go through the registry, whose roots,
 * functions, methods and constructors read and change the FakeGlobals, Knight and other values
 * held by FakeGame. Input commands go to FakeHost, where queueInput gathers events and stepFrame
 * closes them off as one recorded frame. Tests preset the public fields, call FakeGame::run, and
 * then look at the streams, the recorded calls or the frames as text. The number of recorded
 * frames is also the clock, so virtual time advances only when a frame is stepped.
 */
#pragma once
// A fake game for the script tests: a host that records the input of every frame, a knight record
// and a GlobalVars stand-in with field tables, and a registry wired to them.
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptHost.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/script/ScriptRunner.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/Value.h"

namespace gld::testing {

// A record class with a field table: text, int (truncating stores) and list fields.
class Knight : public ValueObject {
public:
    std::string characterName = "Percival";
    int level = 3;
    double gold = 12.5;
    Value items = Value::array({Value("sword"), Value("shield"), Value("helm")});

    // Has to equal the name under which addXP is registered, and appears in diagnostics such as
    // "Knight.level".
    std::string className() const override { return "Knight"; }
    // The order matters: dumps write the fields in this order, and so does the list in the message
    // about an unknown field.
    std::vector<std::string> fieldNames() const override { return {"characterName", "level", "gold", "items"}; }
    // nullopt means there is no such field, which is different from a field that holds null.
    std::optional<Value> getField(std::string_view n) const override {
        if (n == "characterName") return Value(characterName);
        if (n == "level") return Value(level);
        if (n == "gold") return Value(gold);
        if (n == "items") return items;
        return std::nullopt;
    }
    // A known name with a value of the wrong type falls through to false, just as an unknown name
    // does. items takes whatever it is given.
    bool setField(std::string_view n, const Value& v) override {
        if (n == "characterName" && v.isString()) characterName = v.asString();
        else if (n == "level" && v.isNumber()) level = toInt32(v.asDouble());
        else if (n == "gold" && v.isNumber()) gold = v.asDouble();
        else if (n == "items") items = v;
        else return false;
        return true;
    }
};

class FakeButtonObject : public ValueObject {
public:
    std::string className() const override { return "DuzarButton"; }
    std::string instanceName() const override { return "buttonOk"; }
    bool isDisplayObject() const override { return true; }
    // alpha answers when asked for by name, though the class lists no fields.
    std::optional<Value> getField(std::string_view n) const override {
        if (n == "alpha") return Value(0.5);
        return std::nullopt;
    }
    bool setField(std::string_view, const Value&) override { return false; }
};

// A script may name these fields with or without the GlobalVars prefix.
class FakeGlobals : public ValueObject {
public:
    int stageWC = 400;
    int stageHC = 300;
    std::string currentMenuName = "TownMenu";
    std::shared_ptr<Knight> myCharacterObject = std::make_shared<Knight>();
    // Stays empty on purpose of the null tests: reading it yields a field that exists and is null.
    std::shared_ptr<Knight> noKnight;

    std::string className() const override { return "GlobalVars"; }
    std::vector<std::string> fieldNames() const override {
        return {"stageWC", "stageHC", "currentMenuName", "myCharacterObject", "noKnight"};
    }
    std::optional<Value> getField(std::string_view n) const override {
        if (n == "stageWC") return Value(stageWC);
        if (n == "stageHC") return Value(stageHC);
        if (n == "currentMenuName") return Value(currentMenuName);
        // The Value shares the Knight instead of copying it, so a set through this path is seen by
        // the next read.
        if (n == "myCharacterObject") return Value(std::static_pointer_cast<ValueObject>(myCharacterObject));
        if (n == "noKnight") return Value(std::static_pointer_cast<ValueObject>(noKnight));
        return std::nullopt;
    }
    // The two Knight pointers can be read but not replaced; a store to either returns false.
    bool setField(std::string_view n, const Value& v) override {
        if ((n == "stageWC" || n == "stageHC") && v.isNumber())
            (n == "stageWC" ? stageWC : stageHC) = toInt32(v.asDouble());
        else if (n == "currentMenuName" && v.isString()) currentMenuName = v.asString();
        else return false;
        return true;
    }
};

// Records the events queued before each frame.
class FakeHost : public ScriptHost {
public:
    std::vector<std::vector<InputEvent>> frames;
    // Events wait here until the next stepFrame; if none follows, they never show up in frames.
    std::vector<InputEvent> pending;
    std::vector<Button> buttonList;
    std::map<std::string, std::string> coveredAt;  // "x,y" -> what wins the hit test there
    // Oldest first, newest last.
    std::vector<Screen> screenList;
    std::string menuName = "TownMenu";
    std::map<std::string, std::vector<Value>> events;
    std::vector<std::string> watched;  // the names told by watchEvents, in order
    std::vector<std::string> shots;
    std::optional<std::string> shotProblem;
    std::uint64_t swallowed = 0;
    // Called at the end of each frame with its number, counted from 1. Tests use it to throw, move
    // a clock or raise a flag.
    std::function<void(std::size_t frame)> onFrame;
    // "Enter" is absent, which a test needs to see an unknown key refused.
    std::vector<std::string> keys = {"Return", "Escape", "Back"};

    void stepFrame() override {
        frames.push_back(std::move(pending));
        // A moved-from vector holds unspecified contents, so it is emptied explicitly before the
        // next events arrive.
        pending.clear();
        // Comes last, so a frame whose hook throws has already been recorded and counted.
        if (onFrame) onFrame(frames.size());
    }
    // Starts at 0 and depends on nothing but the frame count: after 4 frames it is 66.67 ms.
    double nowMs() override { return static_cast<double>(frames.size()) * 1000.0 / 60.0; }
    void queueInput(InputEvent e) override { pending.push_back(std::move(e)); }
    std::vector<Button> buttons() override { return buttonList; }
    // An entry in coveredAt wins over the buttons but applies to that exact point only.
    Hit hitTest(double x, double y) override {
        if (auto it = coveredAt.find(formatNumber(x) + "," + formatNumber(y)); it != coveredAt.end())
            return Hit{std::nullopt, it->second};
        // Runs backwards because later buttons lie on top. Unreachable ones let the touch through,
        // and the right and bottom edges are excluded: x 300 with width 20 covers 300 up to, but
        // not including, 320.
        for (auto b = buttonList.rbegin(); b != buttonList.rend(); ++b) {
            if (b->reachable && x >= b->bounds.x && x < b->bounds.x + b->bounds.width && y >= b->bounds.y &&
                y < b->bounds.y + b->bounds.height)
                return Hit{b->id, {}};
        }
        return Hit{};
    }
    std::vector<Screen> screens() override { return screenList; }
    std::string currentMenuName() override { return menuName; }
    // No file is written. nullopt means success, and a failed shot is not added to shots.
    std::optional<std::string> saveScreenshot(const std::string& path) override {
        if (shotProblem) return shotProblem;
        shots.push_back(path);
        return std::nullopt;
    }
    void watchEvents(const std::vector<std::string>& names) override {
        watched.insert(watched.end(), names.begin(), names.end());
    }
    // An unknown name gives an empty list and leaves the map unchanged.
    std::vector<Value> eventPayloads(std::string_view name) override {
        auto it = events.find(std::string(name));
        return it == events.end() ? std::vector<Value>{} : it->second;
    }
    std::uint64_t swallowedErrors() override { return swallowed; }
    bool knowsKey(std::string_view name) override {
        for (const std::string& k : keys)
            if (k == name) return true;
        return false;
    }
};

// Short text of one frame's events: "began 10 20|ended 10 20".
inline std::string describe(const std::vector<InputEvent>& frame) {
    std::string out;
    for (const InputEvent& e : frame) {
        if (!out.empty()) out += "|";
        // snprintf cuts longer text to fit, so very long typed text would be compared in shortened
        // form.
        char buf[96];
        switch (e.kind) {
            case InputEvent::Kind::TouchBegan: std::snprintf(buf, sizeof buf, "began %g %g", e.x, e.y); break;
            // Drag positions are interpolated, so they get two fixed decimals; other positions
            // print in short form, such as 40.5.
            case InputEvent::Kind::TouchMoved: std::snprintf(buf, sizeof buf, "moved %.2f %.2f", e.x, e.y); break;
            case InputEvent::Kind::TouchEnded: std::snprintf(buf, sizeof buf, "ended %g %g", e.x, e.y); break;
            case InputEvent::Kind::Wheel: std::snprintf(buf, sizeof buf, "wheel %g at %g %g", e.delta, e.x, e.y); break;
            case InputEvent::Kind::Text: std::snprintf(buf, sizeof buf, "text %s", e.text.c_str()); break;
            case InputEvent::Kind::TextEditing: std::snprintf(buf, sizeof buf, "editing %s", e.text.c_str()); break;
            case InputEvent::Kind::KeyDown: std::snprintf(buf, sizeof buf, "down %s", e.text.c_str()); break;
            case InputEvent::Kind::KeyUp: std::snprintf(buf, sizeof buf, "up %s", e.text.c_str()); break;
            case InputEvent::Kind::FocusLost: std::snprintf(buf, sizeof buf, "focus-lost"); break;
            case InputEvent::Kind::FocusGained: std::snprintf(buf, sizeof buf, "focus-gained"); break;
            case InputEvent::Kind::Resize: std::snprintf(buf, sizeof buf, "resize %dx%d", e.width, e.height); break;
            case InputEvent::Kind::Quit: std::snprintf(buf, sizeof buf, "quit"); break;
        }
        out += buf;
    }
    return out;
}

// A fake game wired into a registry of its own.
struct FakeGame {
    std::shared_ptr<FakeGlobals> globals = std::make_shared<FakeGlobals>();
    Value tomeOfTime = Value::object();
    Value settable = Value(1);
    // Several entries capture this, so a FakeGame must stay at the address where it was built; a
    // copied or moved one would carry callbacks into the old object.
    ScriptRegistry registry;
    FakeHost host;
    std::ostringstream out, err;

    FakeGame() {
        tomeOfTime.set("day", Value(7));
        tomeOfTime.set("season", Value("spring"));
        // Roots are callbacks that run on each read, so a script sees the current state, not that
        // of construction time.
        registry.addRoot("GlobalVars", [g = globals] { return Value(std::static_pointer_cast<ValueObject>(g)); });
        // Registered without a setter: its members can be set through the returned value, but
        // replacing the root is refused.
        registry.addRoot("tomeOfTime", [this] { return tomeOfTime; });
        registry.addRoot(
            "settable", [this] { return settable; }, [this](const Value& v) { settable = v; });
        registry.addRoot("button", [] {
            return Value(std::static_pointer_cast<ValueObject>(std::make_shared<FakeButtonObject>()));
        });
        // Found by its full dotted name; no root called tomeOfKnowledge exists.
        registry.addFunction("tomeOfKnowledge.getWeaponInfo", [](const std::vector<Value>& a) {
            ScriptArgs::count("tomeOfKnowledge.getWeaponInfo", a, 1, 1);
            const std::int64_t n = ScriptArgs::integer("tomeOfKnowledge.getWeaponInfo", a, 0);
            Value r = Value::object();
            r.set("itemNum", Value(n));
            r.set("itemName", Value("Blade " + std::to_string(n)));
            return r;
        });
        // tomeOfTime is a root as well, so this shows that a registered function is tried before a
        // member of the value.
        registry.addFunction("tomeOfTime.describe", [this](const std::vector<Value>&) {
            return Value("day " + tomeOfTime.get("day").toString());
        });
        // The return type is spelled out because a body that only throws would be deduced as void.
        registry.addFunction("boom", [](const std::vector<Value>&) -> Value { throw std::runtime_error("kaboom"); });
        // Supplies values that are awkward to write in a script, chosen by name. Other names, such
        // as "none", give undefined.
        registry.addFunction("sample", [](const std::vector<Value>& a) -> Value {
            const std::string n = ScriptArgs::string("sample", a, 0);
            if (n == "nan") return Value(std::nan(""));
            if (n == "inf") return Value(HUGE_VAL);
            if (n == "-inf") return Value(-HUGE_VAL);
            if (n == "third") return Value(1.0 / 3.0);
            if (n == "whole") return Value(3.0);
            if (n == "tiny") return Value(5e-324);
            if (n == "big") return Value(1e21);
            if (n == "int") return Value(std::int64_t{-9007199254740993});
            // The dump test expects the last letter as bytes C3 A9, so this source has to stay
            // UTF-8.
            if (n == "text") return Value("say \"hi\"\n\ttab \\ é");
            if (n == "bytes") return Value::bytes({1, 255});
            return Value::undefined();
        });
        registry.addMethod("Knight", "addXP", [](const Value& self, const std::vector<Value>& a) {
            auto* k = dynamic_cast<Knight*>(self.ref().get());
            const std::int64_t xp = ScriptArgs::integer("Knight.addXP", a, 0);
            // Integer division drops the rest: 2500 adds 2 levels.
            k->level += static_cast<int>(xp / 1000);
            return Value(k->level);
        });
        // Text values look up their methods under "String". Only a to z are changed; bytes of
        // other letters pass through.
        registry.addMethod("String", "toUpperCase", [](const Value& self, const std::vector<Value>&) {
            std::string s = self.asString();
            for (char& c : s)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            return Value(s);
        });
        // The name is optional; without it the Knight keeps the default.
        registry.addConstructor("Knight", [](const std::vector<Value>& a) {
            auto k = std::make_shared<Knight>();
            if (!a.empty()) k->characterName = ScriptArgs::string("Knight", a, 0);
            return Value(std::static_pointer_cast<ValueObject>(k));
        });
    }

    // options is a copy, so the caller's registry field stays untouched. The name "test.txt" is
    // what the expected diagnostics begin with, and a second run on the same object appends to the
    // same streams and frames.
    int run(const std::string& script, ScriptRunner::Options options = {}) {
        options.registry = &registry;
        return ScriptRunner::runText("test.txt", script, host, out, err, options);
    }

    std::vector<std::string> frameTexts() const {
        std::vector<std::string> v;
        for (const auto& f : host.frames) v.push_back(describe(f));
        return v;
    }
};

}  // namespace gld::testing
