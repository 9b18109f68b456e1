#pragma once
// An editable one-line text field: a text that takes the focus through its own interactive area,
// shows a blinking caret and a selection highlight, edits its string from key and text events,
// selects by dragging, double click and shift with the arrow keys, and keeps an undo and redo
// history in which quick edits join one step. With an input width it clips its drawing to that
// width and scrolls the text so that the caret stays inside. The field has no clipboard.
//
// A field without the focus has no caret (cursorIndex -1) and ignores keys.
#include <optional>

#include "g2d/Text.h"
#include "rt/Fn.h"

namespace gcore {
class Event;
}

namespace g2d {

class Interactive;
class Tile;

class TextInput : public Text {
public:
    // Selected code units; length is always positive while a selection is held.
    struct Selection {
        rt::Int start = 0;
        rt::Int length = 0;
        bool operator==(const Selection&) const = default;
    };
    // One undo or redo step: the text, its caret and its selection.
    struct HistoryState : rt::Object {
        rt::String t;
        rt::Int c = 0;
        std::optional<Selection> sel;
    };
    using Handler = rt::Fn<void(gcore::Event*)>;

    // -- life cycle --
    TextInput() = default;
    static TextInput* create(Font* font, Object* parent = nullptr) {
        return (new TextInput())->construct(font, parent);
    }

    // -- focus and caret --
    // Takes the focus and puts the caret at the end of the text, with no selection.
    void focus();
    // The caret index for a local x: a position inside a character puts the caret before it.
    rt::Int textPos(rt::Float x);

    // -- editing --
    // Removes the selected code units and puts the caret where they were; false without a selection.
    bool cutSelection();
    HistoryState* curHistoryState();
    void setState(HistoryState* h);
    // Records an undo step unless the last edit was less than a second ago.
    void beforeChange();
    // Keys and typed characters, while the field has a caret.
    void handleKey(gcore::Event* e);

    // -- overridden --
    Font* set_font(Font* font) override;
    rt::String set_text(const rt::String& t) override;
    // Room for the caret after the last character, within the input width.
    void initGlyphs(const rt::String& t, bool rebuild = true, bool handleAlign = true,
                    rt::Array<rt::Int>* lines = nullptr) override;
    // A layout container cannot narrow the field.
    void constraintSize(rt::Float width, rt::Float height) override;
    // Sizes the area to the field: the input width, else the wrapping width, else the text.
    void sync(RenderContext* ctx) override;
    void draw(RenderContext* ctx) override;
    // The area is drawn first, under the text.
    void drawRec(RenderContext* ctx) override;

    rt::Int cursorIndex = -1;  // caret position in code units; -1: no caret
    Tile* cursorTile = nullptr;
    Tile* selectionTile = nullptr;
    rt::Float cursorBlinkTime = 0.5;  // seconds shown, then as long hidden
    std::optional<rt::Int> inputWidth;  // local units: clips the drawing and scrolls the text
    std::optional<Selection> selectionRange;
    bool canEdit = true;  // false: caret moves and selection only
    Interactive* interactive = nullptr;  // the hit area, first child
    rt::String cursorText;      // text for which cursorX was measured
    rt::Int cursorX = 0;        // caret x in local units from the text start
    rt::Int cursorXIndex = 0;   // caret index for which cursorX was measured
    rt::Float cursorBlink = 0;  // seconds
    rt::Int scrollX = 0;        // local units
    rt::Int selectionPos = 0;   // measured x of the selection start
    rt::Int selectionSize = 0;  // measured width of the selection; 0: measure again at the next draw
    rt::Array<HistoryState*>* undo = new rt::Array<HistoryState*>();  // oldest first
    rt::Array<HistoryState*>* redo = new rt::Array<HistoryState*>();
    rt::Float lastChange = 0;  // clock seconds of the last edit
    rt::Float lastClick = 0;   // clock seconds of the last click
    rt::Int maxHistorySize = 100;
    Handler onOut = [](gcore::Event*) {};
    Handler onOver = [](gcore::Event*) {};
    Handler onMove = [](gcore::Event*) {};
    Handler onClick = [](gcore::Event*) {};
    Handler onPush = [](gcore::Event*) {};
    Handler onRelease = [](gcore::Event*) {};
    Handler onKeyDown = [](gcore::Event*) {};
    Handler onKeyUp = [](gcore::Event*) {};
    Handler onTextInput = [](gcore::Event*) {};
    Handler onFocus = [](gcore::Event*) {};  // also called with no event by focus()
    Handler onFocusLost = [](gcore::Event*) {};
    rt::Fn<void()> onChange = [] {};  // after each edit of the text by the user

protected:
    TextInput* construct(Font* font, Object* parent);

private:
    void handlePush(gcore::Event* e);
    void handleClick(gcore::Event* e);
    // The caret moved from old: with shift held, the selection follows it.
    void moveSelection(rt::Int old);
};

}  // namespace g2d
