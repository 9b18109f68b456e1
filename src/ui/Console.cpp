#include "ui/Console.h"

namespace ui {

Console* Console::ME = nullptr;

const rt::String Console::HIDE_UI = u"hideUI";
const rt::String Console::HIDE_DEBUG = u"hideDebug";
const rt::String Console::HIDE_CONSOLE = u"hideConsole";
const rt::String Console::VP = u"vp";
const rt::String Console::SCREENSHOT_MODE = u"captureMode";

Console* Console::construct(g2d::Font* font, g2d::Object* parent) {
    flags = new rt::Map<rt::String, bool>();
    g2d::Console::construct(font, parent);
    ME = this;
    setFlag(HIDE_DEBUG);
    return this;
}

void Console::onRemove() {
    g2d::Console::onRemove();
    if (ME == this) ME = nullptr;
}

}  // namespace ui
