#pragma once
#include <memory>
#include <optional>

#include "platform/display/Rectangle.h"
#include "platform/loop/InputEvent.h"

namespace gld {

class DisplayObject;
class Stage;
class TextInput;

// The stage's one keyboard focus: the editable text field that typing goes to, if any.
// - A touch beginning on an editable field (or inside one) gives it the focus; a touch beginning
//   anywhere else takes the focus away.
// - Return, Escape (and the keypad's Enter) take it away; the field leaving the stage does too.
// - While a field has it: Text events are typed into it, TextEditing events show an input
//   method's unfinished text, and Backspace, Delete, Left, Right, Home, End and Ctrl+V edit it.
// The field hears "focusIn" and "focusOut" (bubbling) as the focus comes and goes. The window
// reads inputArea() to run the system's text input only while a field has the focus, placed at it.
class StageFocus {
public:
    explicit StageFocus(Stage& stage) : stage_(&stage) {}
    StageFocus(const StageFocus&) = delete;
    StageFocus& operator=(const StageFocus&) = delete;

    // The focused field (null when none, or when it has left the stage).
    std::shared_ptr<TextInput> field() const;
    // Gives the focus to `field` (null, or a field not on this stage or not editable: clears it).
    void set(const std::shared_ptr<TextInput>& field);
    void clear();

    // A touch began on `target` (the stage's hit).
    void touchBegan(DisplayObject* target);
    // Text, TextEditing and KeyDown events; true when the focused field took the event (the key
    // then goes no further).
    bool handle(const InputEvent& event);

    // The focused field's box in stage units, for the system's text input; nothing when no field
    // has the focus.
    std::optional<Rectangle> inputArea() const;

    // Forgets the field without telling it (the stage is going).
    void forget() { field_.reset(); }

private:
    Stage* stage_;
    std::weak_ptr<TextInput> field_;
};

}  // namespace gld
