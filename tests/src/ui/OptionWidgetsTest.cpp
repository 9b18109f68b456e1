#include "ui/OptionWidget.h"

#include <cmath>
#include <string>

#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowProperties.h"
#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/col/Point.h"
#include "gcore/snd/Manager.h"
#include "g2d/ScaleGrid.h"
#include "g2d/SceneShot.h"
#include "shader/slider/ColorSlider.h"
#include "gcore/Event.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "src/ui/OptionsFixture.h"
#include "ui/OptionsBase.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace {

using libs::gfx::slib::HSprite;
using ui::OptionsSection;
using ui::OptionWidget;

// A settings screen whose only section is what the test builds.
struct WidgetScreen : ui::OptionsBase {
    rt::Fn<void(WidgetScreen*)> build;
    rt::Int builds = 0;
    static WidgetScreen* make(rt::Fn<void(WidgetScreen*)> build) {
        auto* s = new WidgetScreen();
        s->build = build;
        s->curSection = OptionsSection::S_Main;
        s->mainSection = OptionsSection::S_Main;
        s->construct(nullptr);
        return s;
    }
    void buildCurSection() override {
        builds++;
        if (build) build(this);
    }
};

gcore::Event* at(gcore::EventKind kind, rt::Float x, rt::Float y = 5) {
    auto* e = new gcore::Event(kind, x, y);
    e->relX = x;
    e->relY = y;
    return e;
}

// The first child of a kind, depth first.
template <class T>
T* findIn(g2d::Object* o) {
    if (auto* t = dynamic_cast<T*>(o)) return t;
    for (g2d::Object* c : *o->children)
        if (T* t = findIn<T>(c)) return t;
    return nullptr;
}

// The row's rich texts in order.
ui::Text* textAt(g2d::Object* row, rt::Int n) {
    rt::Int seen = 0;
    ui::Text* found = nullptr;
    rt::Fn<void(g2d::Object*)> walk = [&](g2d::Object* o) {
        if (found) return;
        if (auto* t = dynamic_cast<ui::Text*>(o)) {
            if (seen++ == n) found = t;
            return;
        }
        for (g2d::Object* c : *o->children) walk(c);
    };
    walk(row);
    return found;
}

// The row's n-th child flow (its text column is the first).
g2d::Flow* flowChild(g2d::Object* row, rt::Int n) {
    for (g2d::Object* c : *row->children)
        if (auto* f = dynamic_cast<g2d::Flow*>(c); f && n-- == 0) return f;
    return nullptr;
}

// Tiles cut anew for each call: the same picture has the same rectangle.
bool sameTile(g2d::Tile* a, g2d::Tile* b) {
    return a && b && a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

class ui_OptionWidgets : public uitest::OptionsScreenTest {};

}  // namespace

TEST_F(ui_OptionWidgets, ButtonsStartFromTheirDefaultStates) {
    WidgetScreen* s = WidgetScreen::make([](WidgetScreen* scr) {
        scr->addToggleWidget(u"Toggle", std::nullopt, [] { return true; });
        scr->addToggleWidget(u"Toggle off", std::nullopt, [] { return true; }, false);
        scr->addRadioWidget(u"Radio", std::nullopt, [] {});
        scr->addRadioWidget(u"Radio off", std::nullopt, [] {}, false);
    });
    settle();
    auto frameOf = [s](rt::Int i) -> rt::String {
        g2d::Object* b = (*(*s->widgets)[i]->children)[0];
        if (auto* h = dynamic_cast<HSprite*>(b)) return h->groupName;
        auto* bmp = dynamic_cast<g2d::Bitmap*>(b);
        for (const char16_t* name : {u"radioButtonOn", u"radioButtonOff"})
            if (sameTile(bmp->tile, Assets::ui->getTile(rt::String::fromUnits(name)))) return rt::String::fromUnits(name);
        return u"?";
    };
    const char16_t* want[] = {u"checkOn", u"checkOff", u"radioButtonOn", u"radioButtonOff"};
    for (rt::Int i = 0; i < 4; i++) EXPECT_EQ(frameOf(i), rt::String::fromUnits(want[i])) << i;
}

TEST_F(ui_OptionWidgets, ATogglesBoxFollowsItsCallbackAndRebuildsOnlyWhenAskedTo) {
    struct Case {
        bool needResize;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        bool state = true;
        rt::Int applied = 0;
        WidgetScreen* s = WidgetScreen::make([&state, c](WidgetScreen* scr) {
            OptionWidget* w = scr->addToggleWidget(u"Toggle", u"What it does", [&state] { return state = !state; },
                                                   state);
            w->needResize = c.needResize;
        });
        settle();
        rt::Int builds = s->builds;
        Main::ME->options->masterVolume = 0.25;  // the validation applies the options
        pressThenFrame({uitest::K_ENTER});
        applied++;
        EXPECT_FALSE(state);
        auto* box = dynamic_cast<HSprite*>((*(*s->widgets)[0]->children)[0]);
        EXPECT_EQ(box->groupName, rt::String(u"checkOff")) << c.needResize;
        EXPECT_EQ(s->builds, builds + (c.needResize ? 1 : 0));
        EXPECT_EQ(gcore::snd::Manager::get()->masterVolume, 0.25);
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_OptionWidgets, ARadioRebuildsTheSectionEvenWhenAlreadyChosen) {
    rt::Int chosen = 0;
    WidgetScreen* s = WidgetScreen::make([&chosen](WidgetScreen* scr) {
        for (rt::Int i = 0; i < 3; i++)
            scr->addRadioWidget(u"Choice", u"Text", [&chosen, i] { chosen = i; }, chosen == i);
    });
    settle();
    rt::Int builds = s->builds;
    pressThenFrame({uitest::K_ENTER});
    EXPECT_EQ(s->builds, builds + 1);
    frames(15);
    pressThenFrame({uitest::K_DOWN});
    pressThenFrame({uitest::K_ENTER});
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(s->curWidgetId, 1) << "the rebuild keeps the row";
    auto* b = dynamic_cast<g2d::Bitmap*>((*(*s->widgets)[1]->children)[0]);
    EXPECT_TRUE(sameTile(b->tile, Assets::ui->getTile(u"radioButtonOn")));
}

TEST_F(ui_OptionWidgets, PointerReleasesValidateOnlyTheCurrentRowAndNotAfterADrag) {
    std::string log;
    WidgetScreen* s = WidgetScreen::make([&log](WidgetScreen* scr) {
        for (rt::Int i = 0; i < 2; i++)
            scr->addSimpleWidget(u"Row", std::nullopt, [&log, i] { log += std::to_string(i); });
        scr->addToggleWidget(u"Toggle", std::nullopt, [&log] {
            log += "T";
            return true;
        });
    });
    settle();
    OptionWidget* row1 = (*s->widgets)[1];
    OptionWidget* toggle = (*s->widgets)[2];
    row1->interactive->onRelease(at(gcore::EventKind::ERelease, 5));
    toggle->interactive->onRelease(at(gcore::EventKind::ERelease, 5));
    EXPECT_EQ(log, "") << "a release on a row that is not selected";
    s->scrolling = true;
    s->select(1, false);
    row1->interactive->onRelease(at(gcore::EventKind::ERelease, 5));
    EXPECT_EQ(log, "") << "a release ending a scroll";
    s->scrolling = false;
    row1->interactive->onRelease(at(gcore::EventKind::ERelease, 5));
    EXPECT_EQ(log, "1");

    // While a rebind listens, hovering moves nothing, but a button's label still dims.
    s->cd->setS(ui::OptionsBase::CD_REBIND_WAIT, 1);
    OptionWidget* row0 = (*s->widgets)[0];
    row0->interactive->onMove(at(gcore::EventKind::EMove, 5));
    toggle->interactive->onPush(at(gcore::EventKind::EPush, 5));
    EXPECT_EQ(s->curWidgetId, 1);
    EXPECT_EQ(textAt(row0, 0)->alpha, 0.5);
    s->cd->unset(ui::OptionsBase::CD_REBIND_WAIT);
    row0->interactive->onMove(at(gcore::EventKind::EMove, 5));
    EXPECT_EQ(s->curWidgetId, 0);
    row0->interactive->onOut(at(gcore::EventKind::EOut, 5));
    EXPECT_EQ(textAt(row0, 0)->alpha, 1);
}

TEST_F(ui_OptionWidgets, HitAreasSpanHalfTheStageOnPadAndAFifthMoreOnTouch) {
    struct Case {
        rt::Int controllers;
    } cases[] = {{1}, {0}};
    for (const Case& c : cases) {
        pl::TouchController::lastKnownControllerCount = c.controllers;
        WidgetScreen* s = WidgetScreen::make([](WidgetScreen* scr) {
            scr->addSimpleWidget(u"A", std::nullopt, [] {});
            scr->addToggleWidget(u"B", std::nullopt, [] { return true; });
        });
        settle();
        for (OptionWidget* w : *s->widgets) {
            rt::Float wi = std::ceil(w->calculatedWidth), hi = std::ceil(w->calculatedHeight);
            if (c.controllers) {
                EXPECT_EQ(w->interactive->width, 600) << "narrow rows reach the stage's middle";
            } else {
                EXPECT_EQ(w->interactive->width, std::floor(wi * 1.1 + 0.5));
                EXPECT_EQ(w->interactive->height, std::floor(hi * 1.1 + 0.5));
                EXPECT_EQ(w->interactive->get_x(), std::floor((wi - w->interactive->width) * 0.5 + 0.5));
            }
        }
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_OptionWidgets, ASeparatorRuleSitsCloserUnderATitle) {
    Main::ME->pixelScale = 2;
    WidgetScreen* s = WidgetScreen::make([](WidgetScreen* scr) {
        scr->addSeparator(u"Title", scr->mainFlow);
        scr->addSeparator(std::nullopt, scr->mainFlow);
    });
    settle();
    rt::Int rules = 0;
    for (g2d::Object* o : *s->mainFlow->children) {
        auto* h = dynamic_cast<HSprite*>(o);
        if (!h || h->groupName != rt::String(u"walterWhite")) continue;
        g2d::FlowProperties* props = s->mainFlow->getProperties(h);
        EXPECT_EQ(props->paddingTop, rules == 0 ? -10 : 10);
        EXPECT_EQ(props->paddingLeft, 120);
        EXPECT_EQ(h->get_scaleX(), 1200 * 0.75 - 240);
        EXPECT_NEAR(h->alpha, 0.4, 1e-9);
        rules++;
    }
    EXPECT_EQ(rules, 2);
}

TEST_F(ui_OptionWidgets, ListsWrapStepOnceAPeriodAndPreferLeft) {
    rt::Int changes = 0, last = -1;
    WidgetScreen* s = WidgetScreen::make([&](WidgetScreen* scr) {
        scr->addListWidget(u"List", std::nullopt,
                           [&](rt::Int i) {
                               changes++;
                               last = i;
                           },
                           0, 3, rt::Array<rt::String>::of({u"A", u"B", u"C"}));
    });
    settle();
    OptionWidget* w = (*s->widgets)[0];
    EXPECT_TRUE(w->selectionIsMiddle);
    pressThenFrame({uitest::K_LEFT});
    EXPECT_EQ(last, 2) << "left of the first wraps to the last";
    frames(15);
    pressThenFrame({uitest::K_RIGHT});
    EXPECT_EQ(last, 0) << "right of the last wraps to the first";
    frames(15);

    rt::Int steps[6] = {};
    rt::Int n = 0, prev = changes;
    hold(uitest::K_RIGHT, 40, [&](rt::Int f) {
        if (changes != prev && n < 6) steps[n++] = f;
        prev = changes;
    });
    ASSERT_GE(n, 3);
    EXPECT_EQ(steps[0], 0);
    EXPECT_NEAR(steps[1] - steps[0], 12, 1) << "every 0.2 s, no acceleration";
    EXPECT_NEAR(steps[2] - steps[1], 12, 1);
    frames(15);

    rt::Int before = last;
    keyEvent(gcore::EventKind::EKeyDown, uitest::K_LEFT);
    keyEvent(gcore::EventKind::EKeyDown, uitest::K_RIGHT);
    gcore::Timer::frameCount++;
    frames(1);
    keyEvent(gcore::EventKind::EKeyUp, uitest::K_LEFT);
    keyEvent(gcore::EventKind::EKeyUp, uitest::K_RIGHT);
    EXPECT_EQ(last, (before + 2) % 3) << "both held: one step, to the left";
    frames(15);

    // Taps: right of the value's centre steps right, on it or left of it steps left; a tap
    // within the step delay changes nothing but is still reported.
    g2d::Flow* col = flowChild(w, 0);
    g2d::Flow* row = flowChild(w, 1);
    rt::Float centre = row->get_x() - col->get_x() + row->calculatedWidth * 0.5;
    before = last;
    w->interactive->onPush(at(gcore::EventKind::EPush, centre));
    EXPECT_EQ(last, (before + 2) % 3);
    rt::Int seen = changes;
    w->interactive->onPush(at(gcore::EventKind::EPush, centre + 10));
    EXPECT_EQ(last, (before + 2) % 3) << "inside the step delay";
    EXPECT_EQ(changes, seen + 1);
    frames(15);
    w->interactive->onPush(at(gcore::EventKind::EPush, centre + 10));
    EXPECT_EQ(last, before);

    rt::Int atValidate = changes;
    pressThenFrame({uitest::K_ENTER});
    EXPECT_EQ(changes, atValidate) << "validating a list changes nothing";
}

TEST_F(ui_OptionWidgets, FloatSliderSnapsToStepsShowsPercentsAndRepeatsFaster) {
    rt::Float got = -1;
    OptionWidget* w = nullptr;
    WidgetScreen::make([&](WidgetScreen* scr) {
        w = scr->addSliderWidget(u"Volume", [&got](rt::Float v) { got = v; }, 0.05, nullptr, true, false, 0, 0.52, 1);
    });
    settle();
    ui::Text* lbl = textAt(w, 0);
    g2d::Flow* col = flowChild(w, 0);
    ui::UIBox* bar = findIn<ui::UIBox>(col);
    HSprite* knob = nullptr;
    for (g2d::Object* o : *col->children)
        if (auto* h = dynamic_cast<HSprite*>(o)) knob = h;
    ASSERT_NE(knob, nullptr);
    rt::Float B = bar->wid;
    EXPECT_EQ(lbl->rawText, rt::String(u"Volume    52%"));
    EXPECT_NEAR(knob->get_x(), bar->get_x() + 0.52 * B, 1e-6);
    pressThenFrame({uitest::K_RIGHT});
    EXPECT_NEAR(got, 0.55, 1e-12) << "0.57 snaps to the step";
    EXPECT_EQ(lbl->rawText, rt::String(u"Volume 55%"));
    EXPECT_EQ(knob->groupName, rt::String(u"sliderButtonOn"));
    frames(30);

    rt::Int moves[5] = {};
    rt::Int n = 0;
    rt::Float prev = got;
    hold(uitest::K_LEFT, 30, [&](rt::Int f) {
        if (got != prev && n < 5) moves[n++] = f;
        prev = got;
    });
    ASSERT_GE(n, 4);
    EXPECT_EQ(moves[0], 0);
    EXPECT_NEAR(moves[1] - moves[0], 12, 1);
    EXPECT_NEAR(moves[2] - moves[1], 4, 1);
    EXPECT_NEAR(moves[3] - moves[2], 4, 1);

    // The first move after a press is ignored; a drag then follows the finger, clamped.
    rt::Float iw = w->interactive->width;
    w->interactive->onPush(at(gcore::EventKind::EPush, iw * 0.5));
    rt::Float afterPush = got;
    w->interactive->onMove(at(gcore::EventKind::EMove, iw * 0.9));
    EXPECT_EQ(got, afterPush);
    w->interactive->onMove(at(gcore::EventKind::EMove, iw * 5));
    EXPECT_EQ(got, 1);
}

TEST_F(ui_OptionWidgets, FloatSliderSnappingMayPassTheMaximum) {
    struct Case {
        rt::Float step, want;
    } cases[] = {{0.4, 1.2}, {0.3, 0.9}};
    for (const Case& c : cases) {
        rt::Float got = -1;
        OptionWidget* w = nullptr;
        WidgetScreen* s = WidgetScreen::make([&](WidgetScreen* scr) {
            w = scr->addSliderWidget(u"S", [&got](rt::Float v) { got = v; }, c.step, nullptr, false, true, 0, 0, 1);
        });
        settle();
        w->interactive->onPush(at(gcore::EventKind::EPush, w->interactive->width * 3));
        EXPECT_NEAR(got, c.want, 1e-12) << c.step;
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_OptionWidgets, IntegerSliderChecksItsValuesAndStepsOneValueAPeriod) {
    WidgetScreen* s = WidgetScreen::make(nullptr);
    auto values = rt::Array<rt::Int>::of({30, 60, 120});
    auto labels = rt::Array<rt::String>::of({u"30", u"60", u"120"});
    try {
        s->addSliderWidgetStep_Int(u"Fps", values, rt::Array<rt::String>::of({u"30"}), [](rt::Int) {}, 60);
        ADD_FAILURE() << "sizes differ";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"label and values arrays size mismatch"));
    }
    try {
        s->addSliderWidgetStep_Int(u"Fps", values, labels, [](rt::Int) {}, 45);
        ADD_FAILURE() << "45 is not offered";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"invalid default value : 45"));
    }
    s->disposeImmediately();
    frames(12);

    rt::Int got = 0;
    OptionWidget* w = nullptr;
    s = WidgetScreen::make([&](WidgetScreen* scr) {
        w = scr->addSliderWidgetStep_Int(u"Fps", values, labels, [&got](rt::Int v) { got = v; }, 60);
    });
    settle();
    g2d::Flow* col = flowChild(w, 0);
    ui::UIBox* bar = findIn<ui::UIBox>(col);
    HSprite* knob = nullptr;
    rt::Int ticksShown = 0, ticks = 0;
    for (g2d::Object* o : *col->children) {
        if (auto* h = dynamic_cast<HSprite*>(o)) knob = h;
        if (dynamic_cast<g2d::Graphics*>(o)) {
            ticks++;
            if (o->visible) ticksShown++;
        }
    }
    EXPECT_NEAR(knob->get_x(), bar->get_x() + 0.5 * bar->wid, 1e-6) << "on the middle tick";
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ticksShown, 2) << "the knob's own tick is hidden";
    EXPECT_EQ(textAt(w, 1)->rawText, rt::String(u"60"));
    pressThenFrame({uitest::K_RIGHT});
    frames(5);
    pressThenFrame({uitest::K_RIGHT});
    EXPECT_EQ(got, 120) << "two presses within 0.2 s make one step";
    frames(15);
    pressThenFrame({uitest::K_RIGHT});
    EXPECT_EQ(got, 120) << "no wrapping at the end";
}

TEST_F(ui_OptionWidgets, IntegerSliderInTheScrollerTakesATapOnRelease) {
    struct Case {
        bool inScroller;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        rt::Int got = 0;
        OptionWidget* w = nullptr;
        WidgetScreen* s = WidgetScreen::make([&](WidgetScreen* scr) {
            if (c.inScroller) scr->createScroller();
            w = scr->addSliderWidgetStep_Int(u"Fps", rt::Array<rt::Int>::of({1, 2, 3}),
                                             rt::Array<rt::String>::of({u"1", u"2", u"3"}),
                                             [&got](rt::Int v) { got = v; }, 1, std::nullopt,
                                             c.inScroller ? scr->scrollerFlow : nullptr);
        });
        settle();
        rt::Float right = w->interactive->width * 0.95;
        w->interactive->onPush(at(gcore::EventKind::EPush, right));
        EXPECT_EQ(got, c.inScroller ? 0 : 3) << c.inScroller;
        w->interactive->onRelease(at(gcore::EventKind::ERelease, right));
        EXPECT_EQ(got, 3) << c.inScroller;
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_OptionWidgets, ValidatingAToggleRedrawsItsBoxOnScreen) {
    stage(64, 64);
    bool on = true;
    OptionWidget* w = nullptr;
    WidgetScreen* s = WidgetScreen::make([&](WidgetScreen* scr) {
        w = scr->addToggleWidget(u"", std::nullopt, [&on] { return on = !on; }, on);
    });
    settle();
    auto* box = dynamic_cast<HSprite*>((*w->children)[0]);
    g2d::col::Point* pt = box->localToGlobal(new g2d::col::Point(4.5, 4.5));
    auto centre = [&] { return gltest::at(shot(), static_cast<int>(pt->x), static_cast<int>(pt->y)); };
    auto c = centre();
    EXPECT_EQ(c.r, 0xFF) << "the white mark of a ticked box";
    EXPECT_EQ(c.g, 0xFF);
    EXPECT_EQ(c.b, 0xFF);
    pressThenFrame({uitest::K_ENTER});
    c = centre();
    EXPECT_LT(c.g, 0x80) << "an empty box once off";
    (void)s;
}

TEST_F(ui_OptionWidgets, ColoursConvertToHueSaturationBrightnessAndBack) {
    struct Case {
        rt::Int color;
        rt::Float h, s, l;
    } cases[] = {
        {0xFF0000, 0, 1, 1},
        {0x00FF00, 1.0 / 3, 1, 1},
        {0x0000FF, 2.0 / 3, 1, 1},
        {0x808080, 0, 0, 128 / 255.0},
    };
    for (const Case& c : cases) {
        rt::Float h, s, l;
        ui::OptionsBase::hsvFromColor(c.color, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-12) << std::hex << c.color;
        EXPECT_NEAR(s, c.s, 1e-12) << std::hex << c.color;
        EXPECT_NEAR(l, c.l, 1e-12) << std::hex << c.color;
        EXPECT_EQ(ui::OptionsBase::colorFromHsv(h, s, l), c.color) << std::hex << c.color;
    }
    struct Back {
        rt::Float h, s, l;
        rt::Int color;
    } backs[] = {{0.5, 1, 1, 0x00FFFF}, {0.3, 0, 0.5, 0x808080}, {1, 1, 1, 0xFF0000}, {5.5 / 6, 1, 1, 0xFF0080}};
    for (const Back& b : backs) EXPECT_EQ(ui::OptionsBase::colorFromHsv(b.h, b.s, b.l), b.color) << b.h;
}

TEST_F(ui_OptionWidgets, ColourWidgetShowsItsSlidersOnlyWhileOnAndReportsEachColour) {
    bool on = false;
    rt::Int color = 0x00FF00;
    WidgetScreen* s = WidgetScreen::make([&](WidgetScreen* scr) {
        scr->createScroller();
        scr->addHSVColorWidget(u"Outline", u"Around the hero", [&on] { return on = !on; }, on,
                               [&color](rt::Int c) { color = c; }, color, scr->scrollerFlow);
        scr->addToggleWidget(u"Next", std::nullopt, [] { return true; }, true, scr->scrollerFlow);
    });
    settle();
    ASSERT_EQ(s->widgets->length(), 2) << "off: the next row follows at once";
    pressThenFrame({uitest::K_ENTER});
    EXPECT_TRUE(on);
    EXPECT_EQ(s->widgets->length(), 2) << "nothing changes in the frame of the validation";
    frames(2);
    ASSERT_EQ(s->widgets->length(), 5) << "hue, saturation and brightness under the box";
    for (rt::Int i = 1; i <= 3; i++) {
        ui::OptionWidget* w = (*s->widgets)[i];
        EXPECT_TRUE(w->isSlider);
        EXPECT_TRUE(w->isInScroller);
        auto* grid = w->find([](g2d::Object* o) -> g2d::Object* { return dynamic_cast<g2d::ScaleGrid*>(o); });
        ASSERT_NE(grid, nullptr);
        EXPECT_NE(static_cast<g2d::ScaleGrid*>(grid)->getShader<shader::slider::ColorSlider>(), nullptr)
            << "each bar shows its ramp";
    }
    // Hue 1/3 (the knob is not snapped until it moves): one step right snaps 0.383 to 0.40.
    frames(15);
    pressThenFrame({uitest::K_DOWN});
    pressThenFrame({uitest::K_RIGHT});
    EXPECT_EQ(color, ui::OptionsBase::colorFromHsv(0.4, 1, 1));
}
