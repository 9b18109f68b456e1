#pragma once
// The engine's one-line command console. This holds only its output so far: lines it logs go to
// the standard output, HTML-escaped; the input line, commands and history come with the scene
// graph's text input.
#include <optional>

#include "g2d/Object.h"
#include "rt/String.h"

namespace g2d {

class Console : public Object {
public:
    // -- life cycle --
    Console() = default;
    static Console* create(Object* parent = nullptr) {
        auto* c = new Console();
        c->construct(parent);
        return c;
    }

    // -- output --
    // Writes the text as one line, with & < > turned into entities; the colour has no effect.
    void log(const rt::String& text, std::optional<rt::Int> color = std::nullopt);

    static constexpr double HIDE_LOG_TIMEOUT = 3.0;  // seconds the log stays visible
};

}  // namespace g2d
