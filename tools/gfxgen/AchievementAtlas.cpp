#include "gfxgen/AchievementAtlas.h"

#include "gfxgen/Canvas.h"
#include "rt/Array.h"
#include "src/achievements/EAchievement.h"

namespace gfxgen {

namespace {

constexpr rt::Int INK = static_cast<rt::Int>(0xFF303848u);
constexpr rt::Int DIM = static_cast<rt::Int>(0xFF505868u);
constexpr rt::Int GOLD = static_cast<rt::Int>(0xFFE8B830u);
constexpr rt::Int LIGHT = static_cast<rt::Int>(0xFF8A9ABAu);
constexpr rt::Int SIZE = 12;
constexpr rt::Int PAGE_WIDTH = 128;

rt::String num(rt::Int v) { return rt::String::ofInt(v); }

struct Icon : rt::Object {
    rt::String name;
    rt::Int index = -1;  // frame number, -1 for a group of one frame
    bool on = false;
    rt::Int mark = 0;  // tells the icons apart: a notch pattern from the achievement's position
};

}  // namespace

void AchievementAtlas::make(rt::Map<rt::String, rt::Bytes*>* files) {
    using achievements::EAchievement;
    auto* icons = new rt::Array<Icon*>();
    auto add = [icons](const rt::String& name, rt::Int index, bool on, rt::Int mark) {
        auto* i = new Icon();
        i->name = name;
        i->index = index;
        i->on = on;
        i->mark = mark;
        icons->push(i);
    };
    add(u"achievementLocked", -1, false, 0);
    add(u"achievementUnlocked", -1, true, 0);
    for (rt::Int k = 0; k < achievements::ACHIEVEMENT_COUNT; k++) {
        EAchievement a = *achievements::fromIndex(k);
        rt::String name = achievements::nameOf(a);
        add(name, -1, true, k);
        add(name + u"Off", -1, false, k);
    }
    // Frame 0 of the shared boss-rune group is never shown; frames 1 to 4 are the feats.
    for (rt::Int n = 0; n <= 4; n++) add(u"FEAT_ENDGAME_BOSSRUNE", n, true, 200 + n);

    rt::Int perRow = PAGE_WIDTH / (SIZE + 1);
    rt::Int rows = (icons->length() + perRow - 1) / perRow;
    rt::Int height = 1;
    while (height < rows * (SIZE + 1)) height <<= 1;
    auto* c = new Canvas(PAGE_WIDTH, height);
    rt::String text = u"\nachievements.png\nsize: " + num(PAGE_WIDTH) + u"," + num(height) +
                      u"\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n";
    for (rt::Int k = 0; k < icons->length(); k++) {
        Icon* i = icons->get(k);
        rt::Int x = (k % perRow) * (SIZE + 1), y = (k / perRow) * (SIZE + 1);
        c->fill(x, y, SIZE, SIZE, i->on ? GOLD : DIM);
        c->frame(x, y, SIZE, SIZE, INK);
        // Seven bits of the mark as notches along the bottom.
        for (rt::Int b = 0; b < 7; b++)
            if ((i->mark >> b) & 1) c->fill(x + 2 + b, y + SIZE - 3, 1, 2, i->on ? INK : LIGHT);
        text += i->name + u"\n  rotate: false\n  xy: " + num(x) + u", " + num(y) + u"\n  size: " + num(SIZE) + u", " +
                num(SIZE) + u"\n  orig: " + num(SIZE) + u", " + num(SIZE) + u"\n  offset: 0, 0\n  index: " +
                num(i->index) + u"\n";
    }
    files->set(u"atlas/achievements.png", c->toPNG());
    files->set(u"atlas/achievements.atlas", rt::Bytes::ofText(text + u"\n"));
}

}  // namespace gfxgen
