#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ErrorBoundary.h"
#include "platform/loop/InputEvent.h"
#include "platform/values/Value.h"

namespace gld {

// What scripted play needs from the running game. The interpreter knows nothing of the game or of
// the display tree; the shell implements this over the real stage, and tests over a fake.
class ScriptHost {
public:
    struct Bounds {
        double x = 0, y = 0, width = 0, height = 0;  // stage units
    };

    struct Button {
        std::uint64_t id = 0;    // opaque; the same button has the same id within one call
        std::string name;        // its current name
        bool reachable = false;  // it and every ancestor up to the stage are visible and touchable
                                 // (opacity does not matter: a dimmed button is still reachable)
        Bounds bounds;
    };

    struct Hit {
        // The button that would get a touch at the point: the button itself or the nearest button
        // above the object that the stage's hit test finds.
        std::optional<std::uint64_t> button;
        // Otherwise what would get it, for messages ("Image \"backdrop\""); empty for nothing.
        std::string description;
    };

    struct Screen {
        std::string className;  // "TownMenu"
        bool setUp = false;     // its drawing and button set-up have run
        bool leaving = false;   // its leave sequence has begun
    };

    virtual ~ScriptHost() = default;

    // Runs one logic tick of the loop (1/60 s of virtual time).
    virtual void stepFrame() = 0;
    // Virtual time now, in ms (for messages).
    virtual double nowMs() = 0;
    // Queues an input event for the next tick's input phase. Touches are in stage units.
    virtual void queueInput(InputEvent event) = 0;

    // Every button on stage, in draw order (the last one is drawn on top).
    virtual std::vector<Button> buttons() = 0;
    virtual Hit hitTest(double x, double y) = 0;

    // The screens on stage in the order they were added: the last is the newest.
    virtual std::vector<Screen> screens() = 0;
    virtual std::string currentMenuName() = 0;

    // Writes the 800 x 600 stage, overlay included, at one pixel per unit as a PNG. The folders
    // of the path already exist. Returns nothing on success and the reason on failure.
    virtual std::optional<std::string> saveScreenshot(const std::string& path) = 0;

    // The payloads of the bubbling events of this name dispatched so far, oldest first, from when
    // the name was first watched.
    virtual std::vector<Value> eventPayloads(std::string_view eventName) = 0;
    // The event names a script will ask for, told before it runs its first command: a host keeps
    // the payloads of those names only, so a long run keeps nothing no script reads.
    virtual void watchEvents(const std::vector<std::string>& eventNames) { (void)eventNames; }

    // Exceptions swallowed by the error boundary so far.
    virtual std::uint64_t swallowedErrors() { return ErrorBoundary::swallowedCount(); }

    // Whether `key NAME` names a key the game can receive (an SDL key name, or Back, Home, Menu).
    // Asked for every `key` command before the first frame runs.
    virtual bool knowsKey(std::string_view name) {
        (void)name;
        return true;
    }
};

}  // namespace gld
