#pragma once
// The engine's one-line command console: a dark bar along the bottom edge of the scene with a
// text input. Typing the short-key character opens it; an entered line is split into a command
// name and arguments, the arguments are converted to the types the command declares, and the
// command runs. Up and down walk back through the lines entered before. What the console has to
// say (help, errors) goes to the standard output, one line each.
//
// A command reports a failure by throwing an rt::Error with a plain message (ErrorKind::Message):
// the console shows it as "ERROR " + the message and stays usable; other exceptions go on.
#include <optional>

#include "g2d/ConsoleArg.h"
#include "g2d/Object.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gcore {
class Event;
class Window;
}  // namespace gcore

namespace g2d {

class Bitmap;
class Font;
class TextInput;

class Console : public Object {
public:
    // One argument a command takes.
    struct Arg : rt::Object {
        rt::String name;
        ConsoleArg t;
        bool opt = false;  // may be left out: the command then gets a null value for it
    };
    // The command gets one value per argument, in order: an Int, a Float, a String or a Bool,
    // the chosen word of an AEnum, or null for an optional argument left out.
    using Callback = rt::Fn<void(rt::Array<rt::Dyn>*)>;
    struct Command : rt::Object {
        rt::String help = u"";
        rt::Array<Arg*>* args = nullptr;
        Callback callb;
    };

    // -- life cycle --
    Console() = default;
    static Console* create(Font* font, Object* parent = nullptr) { return (new Console())->construct(font, parent); }

    // -- commands --
    // Replaces any command of the same name; no help shows none.
    void addCommand(const rt::String& name, std::optional<rt::String> help, rt::Array<Arg*>* args, Callback callb);
    void addAlias(const rt::String& alias, const rt::String& command);
    void runCommand(const rt::String& line);
    void handleCommand(const rt::String& line);
    // One line per command (or for the one named), its aliases, arguments and help.
    void showHelp(std::optional<rt::String> command = std::nullopt);
    static Arg* arg(const rt::String& name, ConsoleArg t, bool opt = false);

    // -- output --
    // Writes the text as one line, with & < > turned into entities; the colour has no effect.
    void log(const rt::String& text, std::optional<rt::Int> color = std::nullopt);

    // -- open and closed --
    bool isActive();
    void show();
    void hide();

    // -- events --
    // Sees every window event: the short-key character opens the console.
    virtual void onEvent(gcore::Event* e);
    // The input line's key handler, run before the line's own.
    void handleKey(gcore::Event* e);

    // -- overridden --
    // Listens to the scene's window while in a scene.
    void onAdd() override;
    void onRemove() override;
    // Spans the scene's width along its bottom edge.
    void sync(RenderContext* ctx) override;

    static constexpr double HIDE_LOG_TIMEOUT = 3.0;  // seconds the log stays visible

    rt::Int width = 0;   // scene units
    rt::Int height = 0;  // the font's line height + 2
    Bitmap* bg = nullptr;     // the bar; shown while the console is open
    TextInput* tf = nullptr;  // the input line, on the bar
    rt::Map<rt::String, Command*>* commands = new rt::Map<rt::String, Command*>();
    rt::Map<rt::String, rt::String>* aliases = new rt::Map<rt::String, rt::String>();
    rt::Array<rt::String>* logs = new rt::Array<rt::String>();  // entered lines, oldest first
    rt::Int logIndex = -1;  // while walking the history; -1 when not
    std::optional<rt::String> curCmd;  // the line being typed when the walk started
    rt::Int shortKeyChar = 47;  // "/"

protected:
    Console* construct(Font* font, Object* parent);

private:
    rt::Fn<void(gcore::Event*)> eventTarget;  // registered with windowListened
    gcore::Window* windowListened = nullptr;
};

}  // namespace g2d
