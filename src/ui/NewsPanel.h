#pragma once
// The game server's latest news item in a small framed box at the top-right corner of the title
// screen: its title, its picture and its text, stacked and centred. The item is fetched once and
// kept for every later panel; while the host gives the panel the focus (and an input access),
// the box pulses and validating it opens the item's address in the browser.
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "tool/ServerApi.h"
#include "ui/Process.h"

namespace g2d {
class Bitmap;
class Flow;
class Interactive;
class Object;
}  // namespace g2d
namespace tool {
class ControllerAccess;
}

namespace ui {

class Text;

class NewsPanel : public Process {
public:
    static constexpr rt::Int ACTION_VALIDATE = 14;

    // -- life cycle --
    // Shows the stored item at once, or asks the server for it.
    static NewsPanel* create(libs::Process* parent) { return (new NewsPanel())->construct(parent); }

    // -- the item --
    void load();
    // Keeps the answer (nothing on an error) for every panel, then shows it when still alive.
    void onData(tool::Result result);
    // Builds the box when there is an item and the panel is not hidden, takes it down otherwise.
    void updateVisible();
    // Takes the box down and gives the focus up.
    void clean();
    // Ends the focus: the access goes, the colours settle.
    void focusOut();
    // The item's address in the browser, when it has one.
    void openNews();

    // -- overridden --
    void update() override;
    void postUpdate() override;
    void onResize() override;

    // The latest item ({title, text, image: Base64 of a picture file, url}, all optional), or null.
    static rt::Dyn data;

    bool hidden = false;
    g2d::Interactive* inter = nullptr;
    g2d::Flow* flow = nullptr;
    g2d::Bitmap* bmp = nullptr;
    Text* title = nullptr;
    Text* text = nullptr;
    g2d::Object* bg = nullptr;
    tool::ControllerAccess* controller = nullptr;
    bool focused = false;
    rt::Fn<void()> onMove = [] {};
    rt::Float timeFocused = 0;  // ms

protected:
    NewsPanel* construct(libs::Process* parent);

private:
    bool controllerFree() const;
    static rt::String field(const char16_t* name);
};

}  // namespace ui
