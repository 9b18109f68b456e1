#include "g2d/Console.h"

#include <cstdio>

namespace g2d {

void Console::log(const rt::String& text, std::optional<rt::Int> color) {
    rt::String escaped = text.replace(u"&", u"&amp;").replace(u"<", u"&lt;").replace(u">", u"&gt;");
    std::fputs(escaped.utf8(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace g2d
