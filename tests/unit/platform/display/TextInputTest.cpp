/*
 * Exercises the editable text field from the character filter up to what is drawn. Most tests use
 * FieldOnStage, which feeds touches, keys and text into the stage as input events; the stage
 * passes them to the field that holds the focus, and the fixture notes the events that come back
 * up. Blinking depends on Loop::main(), which the tests share, so it is reset around each use and
 * stepped by hand instead of waiting for real time. The last test compares the drawn texture
 * coordinates with measured letter widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "platform/display/CharacterRestriction.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextInput.h"
#include "platform/loop/Loop.h"
#include "platform/render/TextureSource.h"
#include "platform/services/Clipboard.h"
#include "platform/text/TextRasterizer.h"

namespace gld {
namespace {

// An empty pattern admits everything. A leading ^ starts from everything and takes away, so "^0-9"
// admits letters and refuses digits. A later ^ takes away from what came before it, so "a-z^aeiou"
// admits b but refuses a. A backslash makes -, ^ or another backslash stand for itself.
TEST(CharacterRestrictionTest, RangesSingleCharactersNegationAndEscapes) {
    struct Case {
        const char* pattern;
        std::u32string admitted, refused;
    };
    for (const Case& c : std::vector<Case>{
             {"0-9 A-Z a-z", U"09 AZaqz", U"!-_\u00e9\U0001F600\t"},
             {"", U"anything \U0001F600", U""},
             {"^0-9", U"abc !", U"0459"},
             {"a-z^aeiou", U"bcdz", U"aeiouA"},
             {"\\-\\^\\\\", U"-^\\", U"a"},
             {"-az-", U"-az", U"bmy"},  // hyphens at either end stand for themselves
             {"z-a", U"amz", U"A"},     // a range written backwards still counts
             {"\u00e0-\u00ff", U"\u00e9\u00ff", U"e"},
         }) {
        const CharacterRestriction r(c.pattern);
        // The character is cast to an integer because a C++20 ostream does not accept a char32_t;
        // a failure on U+00E9 therefore prints 233.
        for (char32_t ch : c.admitted) EXPECT_TRUE(r.admits(ch)) << c.pattern << " " << static_cast<int>(ch);
        for (char32_t ch : c.refused) EXPECT_FALSE(r.admits(ch)) << c.pattern << " " << static_cast<int>(ch);
    }
}

// A named field on a stage, like the naming screen's.
struct FieldOnStage {
    std::shared_ptr<Stage> stage = Stage::create();
    // Placed at (80, 164) below, the 600 by 80 box spans x 80 to 680 and y 164 to 244. The tests
    // touch (380, 204), its centre, to focus it and (10, 10) to miss it.
    std::shared_ptr<TextInput> field = std::make_shared<TextInput>(600, 80, "Albertus-Medium18", 50, 0x000000);
    std::shared_ptr<Sprite> elsewhere = std::make_shared<Sprite>();
    std::vector<std::string> heard;
    // Timers left in the shared loop by an earlier test would otherwise run during this one, hence
    // the reset here and again in the destructor.
    FieldOnStage() {
        Loop::main().reset();
        field->setPosition(80, 164);
        field->setMaxChars(18);
        field->setRestrict("0-9 A-Z a-z");
        stage->addChild(field);
        stage->addChild(elsewhere);
        // Listening on the stage and not on the field also shows that these events travel up from
        // the field. The listener captures this, so the fixture must not be copied or moved.
        for (auto type : {TextInput::FOCUS_IN, TextInput::FOCUS_OUT, TextInput::CHANGE})
            stage->addEventListener(type, [this](Event& e) { heard.push_back(e.type()); });
    }
    ~FieldOnStage() { Loop::main().reset(); }
    // Sends a whole tap, press then release, at one point.
    void touch(double x, double y) {
        for (auto kind : {InputEvent::Kind::TouchBegan, InputEvent::Kind::TouchEnded}) {
            InputEvent e;
            e.kind = kind;
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
            stage->handleInput(e);
        }
    }
    // Returns what handleInput() reports: true when a field took the event, false when it is left
    // for the game.
    bool send(InputEvent::Kind kind, std::string text, bool ctrl = false) {
        InputEvent e;
        e.kind = kind;
        e.text = std::move(text);
        e.ctrl = ctrl;
        return stage->handleInput(e);
    }
    bool type(const std::string& t) { return send(InputEvent::Kind::Text, t); }
    bool key(const std::string& k, bool ctrl = false) { return send(InputEvent::Kind::KeyDown, k, ctrl); }
};

// Each part starts by touching the field, because the part before it ended with the focus gone.
// The heard list shows that a second touch on the focused field sends no further focusIn.
TEST(TextInputTest, TheStageHoldsOneFocusTakenByTouchAndDroppedByTouchReturnEscapeAndLeaving) {
    FieldOnStage f;
    EXPECT_FALSE(f.type("a")) << "typing with no focus goes nowhere";
    EXPECT_FALSE(f.key("Backspace")) << "keys go on to the game";
    f.touch(380, 204);
    EXPECT_TRUE(f.field->focused());
    EXPECT_EQ(f.stage->focus().field(), f.field);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"focusIn"}));
    f.touch(380, 204);
    EXPECT_EQ(f.heard.size(), 1u) << "a touch on the focused field changes nothing";
    f.touch(10, 10);
    EXPECT_FALSE(f.field->focused());
    EXPECT_EQ(f.heard.back(), "focusOut");

    for (const char* k : {"Return", "Escape", "Keypad Enter"}) {
        f.touch(380, 204);
        ASSERT_TRUE(f.field->focused());
        // The key that ends the focus is still reported as taken, so the game does not also act on
        // that Return or Escape.
        EXPECT_TRUE(f.key(k));
        EXPECT_FALSE(f.field->focused()) << k;
    }
    EXPECT_FALSE(f.key("F5"));

    // Leaving the stage drops it too, and so does a second field taking it.
    f.touch(380, 204);
    auto other = std::make_shared<TextInput>(100, 30);
    // Its box covers x 0 to 100 and y 500 to 530, so the touch at (50, 510) lands on it and clear
    // of the first field.
    other->setPosition(0, 500);
    f.stage->addChild(other);
    f.touch(50, 510);
    EXPECT_FALSE(f.field->focused());
    EXPECT_TRUE(other->focused());
    other->removeFromParent();
    EXPECT_FALSE(other->focused());
    EXPECT_EQ(f.stage->focus().field(), nullptr);
    EXPECT_FALSE(f.stage->focus().inputArea().has_value());

    // A field that is not editable never takes it; made not editable, it gives it up.
    f.field->setEditable(false);
    f.touch(380, 204);
    EXPECT_FALSE(f.field->focused());
    f.field->setEditable(true);
    f.touch(380, 204);
    const auto area = f.stage->focus().inputArea();
    ASSERT_TRUE(area.has_value());
    // The input area is the field's box in stage coordinates, and it exists only while a field has
    // the focus.
    EXPECT_EQ(*area, (Rectangle{80, 164, 600, 80}));
    f.field->setEditable(false);
    EXPECT_FALSE(f.field->focused());
    EXPECT_FALSE(f.type("x"));
}

// setText() stores its argument as given: this one is 49 characters long and holds < and >, all
// past the limits set on the field. Typing and pasting go through the restriction and the cap of
// 18.
TEST(TextInputTest, TypingAndPastingAreFilteredAndCappedButSetTextIsNot) {
    FieldOnStage f;
    f.field->setText("A name far longer than eighteen <b>characters</b>");
    EXPECT_EQ(f.field->text(), "A name far longer than eighteen <b>characters</b>") << "from code: not limited";
    f.field->setText("");
    f.touch(380, 204);
    struct Case {
        std::string typed;
        std::string text;
    };
    // The rows build on one another, so each expected text is the whole content so far. In the
    // malformed row the "(" is a valid character by itself, but the restriction refuses it.
    for (const Case& c : std::vector<Case>{
             {"Percival", "Percival"},
             {"\x01\x1b\x7f\n\t", "Percival"},           // control characters
             {"\xff\xc3(\xe2\x82", "Percival"},          // malformed bytes
             {"\xF0\x9F\x98\x80\xc3\xa9!", "Percival"},  // emoji, accented and marks refused
             {" 2", "Percival 2"},
         }) {
        f.type(c.typed);
        EXPECT_EQ(f.field->text(), c.text) << c.typed;
    }
    // Pasting: the same filter, and the cap of 18 characters in all.
    std::string big(10240, 'x');
    // The line break, tab and control byte are dropped, not turned into spaces, which leaves "of
    // theLake" ahead of the x's. "Percival 2" already has 10 characters, so 8 more fit: "of
    // theLa".
    big.insert(0, "\r\nof the\tLake\x01");
    Clipboard::setText(big);
    EXPECT_TRUE(f.key("V", true));
    EXPECT_EQ(f.field->text(), "Percival 2of theLa");
    EXPECT_EQ(f.field->length(), 18);
    EXPECT_FALSE(f.field->typeText("z")) << "full";

    // Without a restriction or a cap, an emoji goes in, a whole character at a time.
    TextInput free(200, 40);
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // written together, "\x80a" would be read as one escape. The length is 2 although the text is
    // five bytes long, as it counts characters.
    EXPECT_TRUE(
        free.typeText("\xF0\x9F\x98\x80"
                      "a"));
    EXPECT_EQ(free.length(), 2);
    EXPECT_EQ(free.text(),
              "\xF0\x9F\x98\x80"
              "a");
    EXPECT_TRUE(free.editKey("Backspace", false));
    // The second Backspace removes all four bytes of the emoji together; removing one byte would
    // leave broken UTF-8.
    EXPECT_TRUE(free.editKey("Backspace", false));
    EXPECT_EQ(free.text(), "");
    // Even without a cap, typing stops at kMaxTypedChars.
    free.typeText(std::string(TextInput::kMaxTypedChars + 50, 'k'));
    // The Backspaces above emptied the field, so the 50 extra characters are exactly what is cut
    // off.
    EXPECT_EQ(free.length(), static_cast<int>(TextInput::kMaxTypedChars));
}

TEST(TextInputTest, EditingKeysMoveTheCaretAndRepeatWhileHeld) {
    FieldOnStage f;
    f.touch(380, 204);
    f.type("Gawain");
    struct Step {
        const char* key;
        const char* text;
        int caret;
    };
    // Each step works on the state left by the one before. The caret starts at 6, after "Gawain";
    // Left puts it at 5, between i and n, so Backspace removes the i and leaves the caret at 4.
    for (const Step& s : std::vector<Step>{
             {"Left", "Gawain", 5},
             {"Backspace", "Gawan", 4},
             {"Home", "Gawan", 0},
             {"Backspace", "Gawan", 0},  // nothing before the caret
             {"Delete", "awan", 0},
             {"Left", "awan", 0},
             {"End", "awan", 4},
             {"Delete", "awan", 4},  // nothing after it
             {"Right", "awan", 4},
         }) {
        // Editing keys are reported as taken even when they change nothing, such as Backspace at
        // the start, so they do not fall through to the game.
        EXPECT_TRUE(f.key(s.key)) << s.key;
        EXPECT_EQ(f.field->text(), s.text) << s.key;
        EXPECT_EQ(f.field->caretIndex(), s.caret) << s.key;
    }
    f.key("Home");
    f.type("S");
    EXPECT_EQ(f.field->text(), "Sawan") << "typing goes in at the caret";
    // A held key arrives as repeated key-downs: each one edits again.
    for (int i = 0; i < 10; ++i) f.key("Delete");
    // Four of the ten Deletes remove a, w, a and n; the other six find nothing after the caret.
    EXPECT_EQ(f.field->text(), "S");
    const auto changes = std::count(f.heard.begin(), f.heard.end(), "change");
    // "Gawain" typed in one go counts once, the first Backspace and first Delete in the table give
    // 2, typing S gives 1, and the held Delete gives 4, so 8 in all. Caret moves and keys without
    // effect send no change.
    EXPECT_EQ(changes, 1 + 2 + 1 + 4) << "one change per edit that changed something";

    // Text set from code moves a caret that would be past the end back onto it.
    f.key("End");
    f.field->setText("");
    EXPECT_EQ(f.field->caretIndex(), 0);
}

TEST(TextInputTest, TheCaretBlinksOnTheVirtualClockAndInputMethodTextShowsUntilCommitted) {
    FieldOnStage f;
    Loop& loop = Loop::main();
    EXPECT_FALSE(f.field->caretShown());
    f.touch(380, 204);
    EXPECT_TRUE(f.field->caretShown());
    std::vector<bool> seen;
    for (int tick = 1; tick <= 120; ++tick) {
        loop.step();
        // The caret turns over about every 30 ticks. Samples are taken one tick before and after
        // each turn, so the test does not depend on which side of the boundary tick 30, 60 or 90
        // itself falls.
        if (tick == 29 || tick == 31 || tick == 59 || tick == 61 || tick == 89 || tick == 91)
            seen.push_back(f.field->caretShown());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, true, false}));
    // An edit shows the caret afresh.
    f.type("a");
    EXPECT_TRUE(f.field->caretShown());

    // The caret draws as one more quad in the field's colour.
    testing::RecordingRenderer rec;
    f.stage->render(rec);
    const std::size_t withCaret = rec.quads();
    f.touch(10, 10);
    EXPECT_FALSE(f.field->caretShown());
    // Without this the second render would be added to the first and the quad count would cover
    // both.
    rec.beginFrame(0);
    f.stage->render(rec);
    EXPECT_EQ(rec.quads(), withCaret - 1);
    loop.run(120);
    EXPECT_FALSE(f.field->caretShown()) << "no blinking without the focus";

    // An input method's unfinished text shows, then the committed text replaces it.
    f.touch(380, 204);
    EXPECT_TRUE(f.send(InputEvent::Kind::TextEditing, "ka"));
    EXPECT_EQ(f.field->composition(), "ka");
    EXPECT_EQ(f.field->text(), "a") << "not part of the text yet";
    // The committed text need not match the composition: "ka" is thrown away and just K is added
    // after the a.
    f.type("K");
    EXPECT_EQ(f.field->composition(), "");
    EXPECT_EQ(f.field->text(), "aK");
    f.send(InputEvent::Kind::TextEditing, "x");
    f.touch(10, 10);
    EXPECT_EQ(f.field->composition(), "") << "dropped with the focus";
}

// Covers two ways of losing a focused field: disposal on removal, and removal after its listeners
// were stripped, followed by its last owner here going out of scope. In both cases the stage must
// report no focused field.
TEST(TextInputTest, ADisposedOrDestroyedFieldLeavesNoFocusAndNoTimerBehind) {
    Loop::main().reset();
    auto stage = Stage::create();
    {
        auto field = std::make_shared<TextInput>(100, 30);
        stage->addChild(field);
        stage->focus().set(field);
        EXPECT_TRUE(field->focused());
        field->removeFromParent(true);
        EXPECT_EQ(stage->focus().field(), nullptr);
    }
    {
        auto field = std::make_shared<TextInput>(100, 30);
        stage->addChild(field);
        stage->focus().set(field);
        // Lost without a word: its listeners were taken away before it left.
        field->removeEventListeners();
        stage->removeChild(field.get());
    }
    EXPECT_EQ(stage->focus().field(), nullptr);
    // Long enough for several blink periods, so a timer that outlived its field would have fired
    // by now.
    Loop::main().run(200);  // no blink timer fires into a field that has gone
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = "a";
    EXPECT_FALSE(stage->handleInput(e));
    Loop::main().reset();
}

// Scrolls a line of 18 W's, as many as the cap allows, and checks that the visible part starts on
// a letter boundary both with and without the focus.
TEST(TextInputTest, ALineScrolledPastTheBoxBeginsWithAWholeLetterAtItsLeftEdge) {
    FieldOnStage f;
    f.touch(380, 204);
    const std::string name(18, 'W');
    f.type(name);
    ASSERT_EQ(f.field->text(), name);
    // The prefixes' widths are where the letters begin in the line's picture.
    std::vector<double> starts;
    // Entry k is the width of the first k letters, so entry 0 is the line's start and is set to 0
    // without measuring an empty string.
    for (std::size_t k = 0; k <= name.size(); ++k)
        starts.push_back(k ? TextRasterizer::measure(f.field->style(), name.substr(0, k), 0).width : 0.0);
    ASSERT_GT(starts.back(), 600) << "the name must be longer than the box for it to scroll";
    for (bool focused : {true, false}) {
        if (!focused) f.touch(10, 10);
        testing::RecordingRenderer rec;
        f.stage->render(rec);
        const testing::RecordingRenderer::Call* line = nullptr;
        // Takes the first textured call as the line, which passes over untextured quads such as
        // plain fills.
        for (const auto& c : rec.calls)
            if (c.texture && !line) line = &c;
        ASSERT_NE(line, nullptr);
        ASSERT_FALSE(line->vertices.empty());
        // The left edge's u is a fraction of the texture's width, so multiplying gives the pixel
        // column where the visible part begins; a u of 0.25 on a texture 800 wide would mean
        // column 200.
        const double shownFrom = line->vertices[0].u * line->texture->width();
        double nearest = 1e9;
        for (double s : starts) nearest = std::min(nearest, std::abs(s - shownFrom));
        // Less than one pixel of difference is allowed between the measured boundary and the drawn
        // edge.
        EXPECT_LT(nearest, 1.0) << "the line is shown from x " << shownFrom << ", inside a letter";
        EXPECT_GT(shownFrom, 0) << "the line's start is scrolled out of the box";
        // Vertex 1 is the top-right corner, and the box ends at x 680.
        EXPECT_LE(line->vertices[1].x, 80 + 600) << "the line stays inside the box";
    }
}

}  // namespace
}  // namespace gld
