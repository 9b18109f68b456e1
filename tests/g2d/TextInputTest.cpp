#include "g2d/TextInput.h"

#include "g2d/Interactive.h"
#include "g2d/TextInputFixture.h"
#include "gcore/Event.h"

using namespace textinput;

namespace {

class g2d_TextInput : public LiveScene {
protected:
    void SetUp() override {
        LiveScene::SetUp();
        f = g2d::TextInput::create(font10(), scene);
        f->set_letterSpacing(0);  // every character 10 wide
        f->setPosition(100, 50);
        f->onChange = [this] { changes++; };
    }
    std::string text() const { return f->text.toStdString(); }
    std::string selection() const {
        if (!f->selectionRange) return "none";
        return "[" + std::to_string(f->selectionRange->start) + "," +
               std::to_string(f->selectionRange->start + f->selectionRange->length) + ")";
    }
    void ctrl(rt::Int sym) { pressWith(LCTRL, sym); }

    g2d::TextInput* f = nullptr;
    int changes = 0;
};

}  // namespace

TEST_F(g2d_TextInput, TypingEditsAtTheCaretOnlyWhileFocused) {
    type("ab");
    EXPECT_EQ(text(), "");  // no caret yet: keys are ignored
    f->focus();
    EXPECT_EQ(f->cursorIndex, 0);
    EXPECT_TRUE(f->interactive->hasFocus());
    type("abc");
    press(LEFT);
    type("X");
    EXPECT_EQ(text(), "abXc");
    EXPECT_EQ(f->cursorIndex, 3);
    press(HOME);
    press(DELETE);
    EXPECT_EQ(text(), "bXc");
    EXPECT_EQ(f->cursorIndex, 0);
    press(BACKSPACE);  // nothing before the caret
    press(LEFT);
    EXPECT_EQ(text(), "bXc");
    EXPECT_EQ(f->cursorIndex, 0);
    press(END);
    press(RIGHT);
    EXPECT_EQ(f->cursorIndex, 3);
    press(DELETE);  // nothing after it
    press(BACKSPACE);
    EXPECT_EQ(text(), "bX");
    EXPECT_EQ(changes, 6);
    // A character the font cannot show is refused and records no undo step.
    rt::Clock::advance(5);
    rt::Int steps = f->undo->length();
    typeBytes(0xA9C3);  // "é"
    EXPECT_EQ(text(), "bX");
    EXPECT_EQ(f->undo->length(), steps);
    EXPECT_EQ(changes, 6);
    // Enter gives up the caret and the focus; typing then does nothing until the next focus.
    press(ENTER);
    EXPECT_EQ(f->cursorIndex, -1);
    EXPECT_EQ(events->currentFocus, nullptr);
    type("zz");
    press(BACKSPACE);
    EXPECT_EQ(text(), "bX");
    f->focus();
    press(KP_ENTER);
    EXPECT_EQ(f->cursorIndex, -1);
}

TEST_F(g2d_TextInput, ACharacterBeyondTheBasicPlaneMovesTheCaretPastBothUnits) {
    f->font->glyphs->set(0x1F600, f->font->glyphs->get(65));
    f->focus();
    type("a");
    typeBytes(static_cast<rt::Int>(0x80989FF0u));  // U+1F600 in UTF-8
    type("b");
    ASSERT_EQ(f->text.length(), 4);
    EXPECT_EQ(f->text.unitAt(1), 0xD83D);
    EXPECT_EQ(f->text.unitAt(2), 0xDE00);
    EXPECT_EQ(f->text.unitAt(3), u'b');
    EXPECT_EQ(f->cursorIndex, 4);
}

TEST_F(g2d_TextInput, ShiftWithTheCaretKeysSelects) {
    f->set_text(u"abcdefgh");
    f->focus();
    press(HOME);
    for (int i = 0; i < 5; i++) press(RIGHT);
    down(LSHIFT);
    struct Step {
        rt::Int key;
        const char* sel;
        rt::Int caret;
    };
    for (Step s : {Step{LEFT, "[4,5)", 4}, Step{LEFT, "[3,5)", 3}, Step{RIGHT, "[4,5)", 4}, Step{RIGHT, "none", 5},
                   Step{RIGHT, "[5,6)", 6}, Step{HOME, "[0,5)", 0}, Step{END, "[5,8)", 8}}) {
        press(s.key);
        EXPECT_EQ(selection(), s.sel) << s.caret;
        EXPECT_EQ(f->cursorIndex, s.caret);
    }
    press(HOME);
    press(RIGHT);
    press(RIGHT);
    press(RIGHT);
    EXPECT_EQ(selection(), "[3,5)");
    up(LSHIFT);
    // Without shift the caret moves from its own place and the selection goes.
    press(LEFT);
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(f->cursorIndex, 2);
    // Typing replaces a selection, backspace and delete remove it.
    down(LSHIFT);
    press(RIGHT);
    press(RIGHT);
    up(LSHIFT);
    type("Z");
    EXPECT_EQ(text(), "abZefgh");
    EXPECT_EQ(f->cursorIndex, 3);
    down(LSHIFT);
    press(HOME);
    up(LSHIFT);
    press(DELETE);
    EXPECT_EQ(text(), "efgh");
    EXPECT_EQ(f->cursorIndex, 0);
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(changes, 2);
}

TEST_F(g2d_TextInput, AReadOnlyFieldMovesAndSelectsButNeverEdits) {
    f->set_text(u"abc");
    f->canEdit = false;
    f->focus();
    down(LSHIFT);
    press(LEFT);
    up(LSHIFT);
    EXPECT_EQ(selection(), "[2,3)");
    press(BACKSPACE);
    press(DELETE);
    EXPECT_EQ(selection(), "[2,3)");  // refused before the selection is touched
    type("x");
    press(HOME);
    press(DELETE);
    f->undo->push(f->curHistoryState());
    ctrl('z');
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(f->undo->length(), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(g2d_TextInput, QuickEditsShareOneUndoStep) {
    f->focus();
    type("ab");
    rt::Clock::advance(0.9);
    type("c");  // still less than a second after the last edit
    rt::Clock::advance(1.5);
    type("d");
    EXPECT_EQ(f->undo->length(), 2);
    ctrl('z');
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(f->cursorIndex, 3);
    ctrl('z');
    EXPECT_EQ(text(), "");
    ctrl('z');  // nothing left
    EXPECT_EQ(text(), "");
    ctrl('y');
    ctrl('y');
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(f->redo->length(), 0);
    EXPECT_EQ(changes, 4);  // undo and redo are not edits of the user
    // Z and Y without control are plain letters.
    type("zy");
    EXPECT_EQ(text(), "abcdzy");
    // Undo gives back the caret and the selection of the step.
    rt::Clock::advance(2);
    down(LSHIFT);
    press(LEFT);
    press(LEFT);
    up(LSHIFT);
    rt::Clock::advance(2);
    type("Q");
    EXPECT_EQ(text(), "abcdQ");
    ctrl('z');
    EXPECT_EQ(text(), "abcdzy");
    EXPECT_EQ(selection(), "[4,6)");
    EXPECT_EQ(f->cursorIndex, 6);
    // A new recorded step forgets what could be redone.
    EXPECT_EQ(f->redo->length(), 1);
    rt::Clock::advance(2);
    type("W");
    EXPECT_EQ(f->redo->length(), 0);
}

TEST_F(g2d_TextInput, TheHistoryKeepsTheLatestSteps) {
    f->focus();
    for (int i = 0; i < 105; i++) {
        rt::Clock::advance(2);
        type("a");
    }
    ASSERT_EQ(f->undo->length(), 100);
    EXPECT_EQ((*f->undo)[0]->t.length(), 5);  // the first five steps are gone
    EXPECT_EQ((*f->undo)[99]->t.length(), 104);
}

TEST_F(g2d_TextInput, PushPlacesTheCaretAndDraggingSelects) {
    f->set_text(u"abcdef");
    auto* focusEvents = new rt::Array<rt::Int>();
    f->onFocus = [focusEvents](gcore::Event* e) { focusEvents->push(e ? static_cast<rt::Int>(e->kind) : -1); };
    frame();
    EXPECT_EQ(f->interactive->width, 61);  // the text and the caret after it
    push(123, 55);  // inside the third character: the caret goes before it
    EXPECT_TRUE(f->interactive->hasFocus());
    EXPECT_EQ(f->cursorIndex, 2);
    ASSERT_EQ(focusEvents->length(), 2);  // told before taking it, and by the router
    EXPECT_EQ((*focusEvents)[0], static_cast<rt::Int>(gcore::EventKind::EFocus));
    move(141, 55);
    EXPECT_EQ(selection(), "[2,4)");
    EXPECT_EQ(f->cursorIndex, 4);
    move(300, 300);  // past the end, outside the field
    EXPECT_EQ(selection(), "[2,6)");
    move(105, 55);
    EXPECT_EQ(selection(), "[0,2)");
    EXPECT_EQ(f->cursorIndex, 0);
    release(105, 55);
    EXPECT_EQ(events->currentDrag, nullptr);
    move(150, 55);
    EXPECT_EQ(selection(), "[0,2)");
    // Keys reaching the drag do not move the caret or select.
    rt::Clock::advance(1);
    push(133, 55);
    press(END);
    EXPECT_EQ(f->cursorIndex, 6);
    EXPECT_EQ(selection(), "none");
    release(133, 55);
    // A second click soon enough selects everything, the caret at the end.
    rt::Clock::advance(0.1);
    push(133, 55);
    release(133, 55);
    EXPECT_EQ(selection(), "[0,6)");
    EXPECT_EQ(f->cursorIndex, 6);
    rt::Clock::advance(0.5);
    push(133, 55);
    release(133, 55);
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(f->cursorIndex, 3);
    // The right button does nothing; a push elsewhere takes the focus and the caret away.
    native(3, 3, 105, 55);
    frame();
    EXPECT_EQ(f->cursorIndex, 3);
    push(500, 500);
    EXPECT_EQ(f->cursorIndex, -1);
    EXPECT_FALSE(f->interactive->hasFocus());
}

TEST_F(g2d_TextInput, ARefusedFocusKeepsTheCaretAway) {
    f->set_text(u"abc");
    f->onFocus = [](gcore::Event* e) {
        if (e) e->cancel = true;
    };
    frame();
    push(105, 55);
    EXPECT_EQ(f->cursorIndex, -1);
    EXPECT_FALSE(f->interactive->hasFocus());
}

TEST_F(g2d_TextInput, TheAreaFollowsTheFieldsWidth) {
    f->set_text(u"abc def");
    struct Case {
        std::optional<rt::Int> inputWidth;
        std::optional<rt::Float> maxWidth;
        rt::Float area;
        rt::Int calcWidth;
    };
    for (Case c : {Case{std::nullopt, std::nullopt, 66, 66}, Case{40, std::nullopt, 40, 40},
                   Case{std::nullopt, 33.5, 34, 31}, Case{200, 33.5, 200, 31}}) {
        f->inputWidth = c.inputWidth;
        f->set_maxWidth(c.maxWidth);
        f->rebuild();
        frame();
        EXPECT_EQ(f->interactive->width, c.area);
        EXPECT_EQ(f->interactive->height, 12);
        EXPECT_EQ(f->calcWidth, c.calcWidth);
    }
    // A layout container cannot narrow it.
    f->set_maxWidth(std::nullopt);
    f->constraintSize(10, 10);
    EXPECT_LT(f->realMaxWidth, 0);
}

TEST_F(g2d_TextInput, TextPosPutsTheCaretBeforeTheCharacterUnderIt) {
    f->set_text(u"ab cd");
    struct Case {
        rt::Float x;
        rt::Int index;
    };
    for (Case c : {Case{-5, 0}, Case{0, 0}, Case{9.9, 0}, Case{10, 1}, Case{24, 2}, Case{25, 3}, Case{44, 4},
                   Case{45, 5}, Case{400, 5}})
        EXPECT_EQ(f->textPos(c.x), c.index) << c.x;
    f->scrollX = 20;
    EXPECT_EQ(f->textPos(0), 2);
}

TEST_F(g2d_TextInput, ADragEndsWhenTheFieldLeavesTheScene) {
    f->set_text(u"abcdef");
    frame();
    push(123, 55);
    ASSERT_NE(events->currentDrag, nullptr);
    f->remove();
    move(141, 55);
    EXPECT_EQ(events->currentDrag, nullptr);
    EXPECT_EQ(selection(), "none");  // the move after leaving changed nothing
    EXPECT_EQ(f->cursorIndex, 2);
}

TEST_F(g2d_TextInput, ADoubleClickOnAnEmptyFieldSelectsNothing) {
    frame();
    push(100, 55);
    release(100, 55);
    rt::Clock::advance(0.1);
    push(100, 55);
    release(100, 55);
    EXPECT_TRUE(f->interactive->hasFocus());
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(f->cursorIndex, 0);
}
