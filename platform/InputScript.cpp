#include "platform/InputScript.h"

#include <SDL.h>

#include "gcore/Window.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace platform {

namespace {

rt::Error lineError(rt::Int line, const rt::String& what) {
    return rt::Error(u"input script, line " + rt::String::ofInt(line) + u": " + what);
}

}  // namespace

rt::Fn<rt::Int(const rt::String&)> InputScript::actionNamed = [](const rt::String&) { return -1; };
rt::Fn<rt::Int(rt::Int)> InputScript::keyOfAction = [](rt::Int) { return -1; };
rt::Fn<rt::String(rt::Int)> InputScript::actionName = [](rt::Int a) { return rt::String::ofInt(a); };

InputScript* InputScript::parse(const rt::String& text) {
    auto* script = new InputScript();
    rt::Array<rt::String>* lines = text.split(u"\n");
    rt::Int lastFrame = 0;
    for (rt::Int i = 0; i < lines->length(); i++) {
        rt::String line = (*lines)[i].trim();
        if (line.length() == 0 || line.startsWith(u"#")) continue;
        rt::Array<rt::String>* words = new rt::Array<rt::String>();
        for (const rt::String& w : *line.split(u" "))
            for (const rt::String& part : *w.split(u"\t"))
                if (part.length() > 0) words->push(part);
        if (words->length() != 3) throw lineError(i + 1, u"expected \"FRAME ACTION +\" or \"FRAME ACTION -\"");
        std::optional<rt::Int> frame = (*words)[0].parseInt();
        if (!frame || rt::String::ofInt(*frame) != (*words)[0] || *frame < 1)
            throw lineError(i + 1, u"the frame must be a whole number from 1, not " + (*words)[0]);
        if (*frame < lastFrame) throw lineError(i + 1, u"frame " + (*words)[0] + u" comes before the frame above it");
        rt::Int action = actionNamed((*words)[1]);
        if (action < 0) throw lineError(i + 1, u"unknown action " + (*words)[1]);
        rt::String sign = (*words)[2];
        if (sign != rt::String(u"+") && sign != rt::String(u"-"))
            throw lineError(i + 1, u"the last word must be + (press) or - (release), not " + sign);
        auto* e = new Event();
        e->frame = *frame;
        e->action = action;
        e->down = sign == rt::String(u"+");
        script->events->push(e);
        lastFrame = *frame;
    }
    return script;
}

InputScript* InputScript::load(const rt::String& path) {
    if (!rt::File::exists(path) || rt::File::isDirectory(path))
        throw rt::Error(u"input script " + path + u" does not exist");
    return parse(rt::File::getText(path));
}

void InputScript::feed(rt::Int frame) {
    while (next < events->length() && (*events)[next]->frame <= frame) {
        Event* e = (*events)[next++];
        rt::Int key = keyOfAction(e->action);
        rt::Int symbol = key > 0 ? nativeSymbolOf(key) : -1;
        if (symbol < 0)
            throw rt::Error(u"input script: no key is bound to " + actionName(e->action));
        SDL_Event ev{};
        ev.type = e->down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = e->down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = symbol;
        SDL_PushEvent(&ev);
    }
}

rt::Int InputScript::nativeSymbolOf(rt::Int keyCode) {
    for (rt::Int i = 0; i < gcore::Window::CODEMAP_LENGTH; i++) {
        rt::Int symbol = i < 1000 ? i : ((i - 1000) | (1 << 30));
        if (gcore::Window::keyCodeOf(symbol) == keyCode) return symbol;
    }
    return -1;
}

}  // namespace platform
