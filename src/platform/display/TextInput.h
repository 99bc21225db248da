#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/CharacterRestriction.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/loop/Loop.h"
#include "platform/text/TextRasterizer.h"

namespace gld {

// An editable single-line text field: a text field's box, face, size and colour, its text laid out
// on one line from the box's left edge (scrolled sideways to keep the caret in view).
//
// - setText() from code takes any text (neither maxChars nor the restriction apply); typing and
//   pasting go through both: at most maxChars characters in all (0: no limit) and only characters
//   the restriction admits (see CharacterRestriction), never control characters or line breaks.
// - The stage holds one focus (StageFocus): a touch inside an editable field takes it ("focusIn",
//   bubbling), a touch elsewhere, Return, Escape or the field leaving the stage drops it
//   ("focusOut"). While focused the field takes typed text, Backspace, Delete, Left, Right, Home,
//   End and Ctrl+V (the clipboard's text), and shows a caret blinking on the virtual clock, 500 ms
//   shown and 500 ms hidden, shown afresh at every edit. An input method's unfinished text shows at
//   the caret, underlined, until it is committed. Every change made by typing sends "change".
// Hit anywhere in its box.
class TextInput : public TextField {
public:
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    static constexpr std::string_view CHANGE = "change";
    static constexpr double kBlinkMs = 500;
    // Typed and pasted text never makes a field longer than this, even without maxChars.
    static constexpr std::size_t kMaxTypedChars = 4096;

    TextInput(double width, double height, std::string fontName = "Albertus-Medium18", double fontSize = 12,
              std::uint32_t color = 0x000000);
    ~TextInput() override;

    // In characters (code points).
    int length() const { return static_cast<int>(chars_.size()); }

    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);  // below 0 counts as 0
    const std::string& restrict() const { return restriction_.pattern(); }
    void setRestrict(std::string_view pattern) { restriction_ = CharacterRestriction(pattern); }
    bool editable() const { return editable_; }
    // A field made not editable loses the focus.
    void setEditable(bool e);

    // The caret, in characters from the start (0..length()).
    int caretIndex() const { return caret_; }
    void setCaretIndex(int index);
    bool focused() const { return focused_; }
    // Whether the blinking caret is in its shown half now.
    bool caretShown() const { return focused_ && caretOn_; }
    // Input-method text not yet committed.
    const std::string& composition() const { return composition_; }

    // Editing, as the stage's focus hands it over (tests call these directly too).
    // Inserts what typing `utf8` admits at the caret; false when nothing went in.
    bool typeText(std::string_view utf8);
    // Backspace, Delete, Left, Right, Home, End and, with ctrl, V (paste from `clipboard`). False
    // for any other key (the stage passes those on).
    bool editKey(std::string_view keyName, bool ctrl, std::string_view clipboard = {});
    void setComposition(std::string_view utf8);

    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    // Adds "maxChars", "restrict", "editable", "focused", "caretIndex", "caretShown", "length".
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;
    void dispose() override;
    std::string className() const override { return "TextInput"; }

protected:
    void invalidate() override;

private:
    friend class StageFocus;
    // Called by the stage's focus only.
    void focusGained();
    void focusLost();

    // Drawn state changed: the hook where the stage's redraw bookkeeping is told.
    void changed() { DrawRevision::bump(); }
    void restartBlink();
    void editedByTyping();
    void layout();
    std::size_t room() const;

    std::u32string chars_;
    std::string charsOf_;  // the text chars_ were read from
    std::string composition_;
    CharacterRestriction restriction_;
    int maxChars_ = 0;
    bool editable_ = true;
    bool focused_ = false;
    bool caretOn_ = false;
    int caret_ = 0;
    // Laid out on demand: the line's picture, where the caret stands and how far the line is scrolled.
    bool dirty_ = true;
    std::shared_ptr<Texture> line_;
    double caretX_ = 0, scrollX_ = 0, lineHeight_ = 0, compositionStart_ = 0, compositionEnd_ = 0;
    double firstShownX_ = 0;  // where the shown part of a scrolled line begins: a letter's left edge
    TimerOwner timers_;
    TimerId blink_ = 0;
};

}  // namespace gld
