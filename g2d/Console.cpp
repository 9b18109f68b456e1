#include "g2d/Console.h"

#include <cmath>
#include <cstdio>

#include "g2d/Bitmap.h"
#include "g2d/Font.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/TextInput.h"
#include "g2d/Tile.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Window.h"
#include "rt/Error.h"

namespace g2d {

using gcore::Event;
using gcore::EventKind;
namespace KeyCode = gcore::KeyCode;

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

rt::Int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// A typed integer: "0x" or "-0x" and nothing but hexadecimal digits after it, else an optional
// sign and decimal digits with anything after them ignored. Values wrap at 32 bits.
std::optional<rt::Int> parseIntArg(const rt::String& s) {
    rt::Int n = s.length(), i = 0;
    while (i < n && isSpace(s.unitAt(i))) i++;
    rt::Int h = i < n && s.unitAt(i) == u'-' ? i + 1 : i;
    if (h + 2 < n && s.unitAt(h) == u'0' && s.unitAt(h + 1) == u'x') {
        rt::UInt v = 0;
        rt::Int k = h + 2;
        for (; k < n && hexDigit(s.unitAt(k)) >= 0; k++) v = v * 16 + static_cast<rt::UInt>(hexDigit(s.unitAt(k)));
        if (k == n) return h > i ? -static_cast<rt::Int>(v) : static_cast<rt::Int>(v);
    }
    bool neg = false;
    if (i < n && (s.unitAt(i) == u'-' || s.unitAt(i) == u'+')) neg = s.unitAt(i++) == u'-';
    rt::UInt v = 0;
    rt::Int start = i;
    for (; i < n && s.unitAt(i) >= u'0' && s.unitAt(i) <= u'9'; i++) v = v * 10 + static_cast<rt::UInt>(s.unitAt(i) - u'0');
    if (i == start) return std::nullopt;
    return neg ? -static_cast<rt::Int>(v) : static_cast<rt::Int>(v);
}

rt::String describe(Console::Arg* a) {
    rt::String d = a->name;
    switch (a->t.kind) {
        case ConsoleArg::Kind::AInt: d += u":Int"; break;
        case ConsoleArg::Kind::AFloat: d += u":Float"; break;
        case ConsoleArg::Kind::AString: break;
        case ConsoleArg::Kind::ABool: d += u"=0|1"; break;
        case ConsoleArg::Kind::AEnum: d += u"=" + rt::join(a->t.values, u"|"); break;
    }
    return a->opt ? u"[" + d + u"]" : d;
}

}  // namespace

Console* Console::construct(Font* font, Object* parent) {
    shortKeyChar = 47;
    Object::construct(parent);
    height = (font ? font->lineHeight : 0) + 2;
    logs = new rt::Array<rt::String>();
    logIndex = -1;
    bg = Bitmap::create(Tile::fromColor(0, 1, 1, 0.5), this);
    bg->set_visible(false);
    tf = TextInput::create(font, bg);
    Console* self = this;
    tf->onKeyDown = [self](Event* e) { self->handleKey(e); };
    tf->onFocusLost = [self](Event*) { self->hide(); };
    tf->setPosition(2, 1);
    tf->set_textColor(-1);
    commands = new rt::Map<rt::String, Command*>();
    aliases = new rt::Map<rt::String, rt::String>();
    addCommand(u"help", rt::String(u"Show help"), rt::Array<Arg*>::of({arg(u"command", ConsoleArg::AString(), true)}),
               [self](rt::Array<rt::Dyn>* v) {
                   rt::Dyn name = (*v)[0];
                   self->showHelp(name.isNull() ? std::nullopt : std::optional<rt::String>(name.asString()));
               });
    addCommand(u"cls", rt::String(u"Clear console"), new rt::Array<Arg*>(),
               [self](rt::Array<rt::Dyn>*) { self->logs->clear(); });
    addAlias(u"?", u"help");
    return this;
}

void Console::addCommand(const rt::String& name, std::optional<rt::String> help, rt::Array<Arg*>* args, Callback callb) {
    auto* c = new Command();
    c->help = help && !help->isNull() ? *help : rt::String(u"");
    c->args = args ? args : new rt::Array<Arg*>();
    c->callb = callb;
    commands->set(name, c);
}

void Console::addAlias(const rt::String& alias, const rt::String& command) { aliases->set(alias, command); }

void Console::runCommand(const rt::String& line) { handleCommand(line); }

void Console::handleCommand(const rt::String& input) {
    rt::String line = input.trim();
    if (line.startsWith(u"/")) line = line.substr(1);
    if (line.length() == 0) {
        hide();
        return;
    }
    logs->push(line);
    logIndex = -1;

    auto* tokens = new rt::Array<rt::String>();
    rt::Int n = line.length(), i = 0, from = 0;  // the current token is line[from, i)
    auto skipBlanks = [&] {
        while (i < n && isBlank(line.unitAt(i))) i++;
    };
    while (i < n) {
        char16_t c = line.unitAt(i);
        if (isBlank(c)) {
            tokens->push(line.substring(from, i));
            skipBlanks();
            from = i;
        } else if (c == u'"' || c == u'\'') {
            rt::Int end = line.indexOf(rt::String::fromCharCode(c), i + 1);
            if (end < 0) {
                log(u"Bad formated string");
                return;
            }
            tokens->push(line.substring(i + 1, end));
            i = end + 1;
            skipBlanks();
            from = i;
        } else {
            i++;
        }
    }
    tokens->push(line.substring(from, n));

    rt::String first = (*tokens)[0];
    rt::String name = aliases->exists(first) ? aliases->get(first) : first;
    Command* cmd = commands->get(name);
    if (!cmd) {
        log(u"Unknown command \"" + name + u"\"");
        return;
    }
    auto* values = new rt::Array<rt::Dyn>();
    for (rt::Int k = 0; k < cmd->args->length(); k++) {
        Arg* a = (*cmd->args)[k];
        if (k + 1 >= tokens->length()) {
            if (!a->opt) {
                log(u"Missing argument " + a->name);
                return;
            }
            values->push(rt::Dyn());
            continue;
        }
        rt::String v = (*tokens)[k + 1];
        switch (a->t.kind) {
            case ConsoleArg::Kind::AInt: {
                std::optional<rt::Int> x = parseIntArg(v);
                if (!x) {
                    log(v + u" should be Int for argument " + a->name);
                    return;
                }
                values->push(rt::Dyn(*x));
                break;
            }
            case ConsoleArg::Kind::AFloat: {
                rt::Float x = v.parseFloat();
                if (std::isnan(x)) {
                    log(v + u" should be Float for argument " + a->name);
                    return;
                }
                values->push(rt::Dyn(x));
                break;
            }
            case ConsoleArg::Kind::AString:
                // A command of one text argument takes the rest of the line as typed.
                values->push(rt::Dyn(cmd->args->length() == 1 ? line.substr(first.length()).trim() : v));
                break;
            case ConsoleArg::Kind::ABool:
                if (v == u"1" || v == u"true") {
                    values->push(rt::Dyn(true));
                } else if (v == u"0" || v == u"false") {
                    values->push(rt::Dyn(false));
                } else {
                    log(v + u" should be Bool for argument " + a->name);
                    return;
                }
                break;
            case ConsoleArg::Kind::AEnum: {
                rt::Array<rt::String>* words = a->t.values ? a->t.values : new rt::Array<rt::String>();
                // One value even when the list names the word twice: the arguments after it keep their places.
                if (!words->contains(v)) {
                    log(v + u" should be [" + rt::join(words, u"|") + u"] for argument " + a->name);
                    return;
                }
                values->push(rt::Dyn(v));
                break;
            }
        }
    }
    try {
        cmd->callb(values);
    } catch (const rt::Error& e) {
        if (e.kind() != rt::ErrorKind::Message) throw;
        log(u"ERROR " + e.message());
    }
}

void Console::showHelp(std::optional<rt::String> command) {
    auto* names = new rt::Array<rt::String>();
    if (command) {
        rt::String name = aliases->exists(*command) ? aliases->get(*command) : *command;
        if (!commands->exists(name)) throw rt::Error(u"Command not found \"" + name + u"\"");
        names->push(name);
    } else {
        names = commands->keys();
        names->sort([](const rt::String& a, const rt::String& b) { return a.compare(b); });
        if (names->remove(u"help")) names->push(u"help");
    }
    for (const rt::String& name : *names) {
        Command* cmd = commands->get(name);
        rt::String line = u"/" + name;
        for (const auto& a : *aliases)
            if (a.value == name) line += u"|" + a.key;
        for (Arg* a : *cmd->args) line += u" " + describe(a);
        if (cmd->help != u"") line += u" : " + cmd->help;
        log(line);
    }
}

Console::Arg* Console::arg(const rt::String& name, ConsoleArg t, bool opt) {
    auto* a = new Arg();
    a->name = name;
    a->t = t;
    a->opt = opt;
    return a;
}

void Console::log(const rt::String& text, std::optional<rt::Int> color) {
    rt::String escaped = text.replace(u"&", u"&amp;").replace(u"<", u"&lt;").replace(u">", u"&gt;");
    std::fputs(escaped.utf8(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool Console::isActive() { return bg && bg->visible; }

void Console::show() {
    if (!bg->visible) bg->set_visible(true);
    tf->focus();
    tf->cursorIndex = tf->text.length();
    logIndex = -1;
}

void Console::hide() {
    if (bg->visible) bg->set_visible(false);
    tf->set_text(u"");
    tf->cursorIndex = -1;
}

void Console::onEvent(Event* e) {
    if (e->kind == EventKind::ETextInput && e->charCode == shortKeyChar && !bg->visible) show();
}

void Console::handleKey(Event* e) {
    if (!bg->visible) return;
    switch (e->keyCode) {
        case KeyCode::ENTER:
        case KeyCode::NUMPAD_ENTER: {
            rt::String line = tf->text;
            tf->set_text(u"");
            handleCommand(line);
            bg->set_visible(false);
            e->cancel = true;
            break;
        }
        case KeyCode::ESCAPE: hide(); break;
        case KeyCode::UP:
            if (logs->isEmpty() || logIndex == 0) return;
            if (logIndex == -1) {
                curCmd = tf->text;
                logIndex = logs->length() - 1;
            } else {
                logIndex--;
            }
            tf->set_text((*logs)[logIndex]);
            tf->cursorIndex = tf->text.length();
            break;
        case KeyCode::DOWN:
            // Only a walk through the history goes down: the line being typed stays as it is.
            if (logIndex < 0 || (curCmd && tf->text == *curCmd)) return;
            if (logIndex >= logs->length() - 1) {
                tf->set_text(curCmd ? *curCmd : rt::String(u""));
                tf->cursorIndex = tf->text.length();
                logIndex = -1;
            } else {
                logIndex++;
                tf->set_text((*logs)[logIndex]);
                tf->cursorIndex = tf->text.length();
            }
            break;
        default: break;
    }
}

void Console::onAdd() {
    Object::onAdd();
    Scene* scene = getScene();
    if (windowListened) windowListened->removeEventTarget(eventTarget);
    windowListened = scene ? scene->window : nullptr;
    if (!windowListened) return;
    if (!eventTarget) eventTarget = rt::Fn<void(Event*)>::bind(this, &Console::onEvent);
    windowListened->addEventTarget(eventTarget);
}

void Console::onRemove() {
    if (windowListened) windowListened->removeEventTarget(eventTarget);
    windowListened = nullptr;
    Object::onRemove();
}

void Console::sync(RenderContext* ctx) {
    if (Scene* scene = ctx->scene) {
        if (get_x() != 0) set_x(0);
        if (get_y() != scene->height - height) set_y(scene->height - height);
        width = scene->width;
        tf->set_maxWidth(static_cast<rt::Float>(width));
        bg->tile->width = width;
        bg->tile->height = height;
    }
    Object::sync(ctx);
}

}  // namespace g2d
