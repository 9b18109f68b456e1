#include "nativeui/WinLog.h"

#include "nativeui/UI.h"
#include "nativeui/WindowRecord.h"

namespace nativeui {

WinLog::WinLog(const rt::String& title, rt::Int width, rt::Int height) { h = UI::createLogWindow(title, width, height); }

void WinLog::setTextContent(const rt::String& text, bool autoScroll) { h->message = text; }

}  // namespace nativeui
