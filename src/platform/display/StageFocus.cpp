#include "platform/display/StageFocus.h"

#include "platform/display/Stage.h"
#include "platform/display/TextInput.h"
#include "platform/services/Clipboard.h"

namespace gld {

std::shared_ptr<TextInput> StageFocus::field() const {
    auto f = field_.lock();
    if (f && f->stage() != stage_) return nullptr;
    return f;
}

void StageFocus::set(const std::shared_ptr<TextInput>& field) {
    auto current = field_.lock();
    if (field && (!field->editable() || field->stage() != stage_)) {
        set(nullptr);
        return;
    }
    if (current == field) return;
    field_ = field;
    // The old field hears it lost the focus before the new one hears it gained it. A listener that
    // moves the focus again meanwhile has the last word.
    if (current) current->focusLost();
    if (field && field_.lock() == field) field->focusGained();
}

void StageFocus::clear() { set(nullptr); }

void StageFocus::touchBegan(DisplayObject* target) {
    for (DisplayObject* o = target; o; o = o->parent()) {
        if (auto* input = dynamic_cast<TextInput*>(o); input && input->editable()) {
            set(std::static_pointer_cast<TextInput>(input->self()));
            return;
        }
    }
    clear();
}

bool StageFocus::handle(const InputEvent& event) {
    auto f = field();
    if (!f) {
        // A field that left the stage without being told (its listeners were removed) lets go now.
        if (field_.lock()) clear();
        return false;
    }
    using K = InputEvent::Kind;
    switch (event.kind) {
        case K::Text: f->typeText(event.text); return true;
        case K::TextEditing: f->setComposition(event.text); return true;
        case K::KeyDown:
            if (event.text == "Return" || event.text == "Escape" || event.text == "Keypad Enter") {
                clear();
                return true;
            }
            if (event.ctrl && (event.text == "V" || event.text == "v"))
                return f->editKey(event.text, true, Clipboard::text());
            return f->editKey(event.text, event.ctrl);
        default: return false;
    }
}

std::optional<Rectangle> StageFocus::inputArea() const {
    auto f = field();
    if (!f) return std::nullopt;
    return f->getBounds(nullptr);
}

}  // namespace gld
