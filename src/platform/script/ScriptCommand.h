#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/ScriptComparison.h"
#include "platform/script/ScriptOperand.h"

namespace gld {

// One parsed line of a script.
struct ScriptCommand {
    enum class Kind {
        Wait,       // frames
        Frames,     // frames
        Tap,        // name
        TapAt,      // numbers: x y
        Drag,       // numbers: x1 y1 x2 y2; frames: the moves
        Wheel,      // numbers: delta [x y]
        TouchDown,  // numbers: x y
        TouchMove,  // numbers: x y
        TouchUp,    // numbers: x y
        Type,       // characters
        Key,        // name
        AppFocusLost,
        AppFocusGained,
        AppResize,     // numbers: width height
        ExpectScreen,  // name
        Expect,        // subject op value
        Set,           // subject (the path) value
        Call,          // subject
        Dump,          // subject
        Shot,          // name: the file
        Events,        // name: the event name
        AllowErrors,
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string source;  // the command as written, without its comment

    std::int64_t frames = 0;
    std::vector<double> numbers;
    std::string name;
    std::vector<std::string> characters;
    ScriptComparison::Op op = ScriptComparison::Op::Equal;
    ScriptOperand subject;
    ScriptOperand value;
};

}  // namespace gld
