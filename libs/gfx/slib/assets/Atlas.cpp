#include "libs/gfx/slib/assets/Atlas.h"

#include "g2d/Tile.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Atlas.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Regex.h"
#include "rt/Trace.h"

namespace libs::gfx::slib::assets {

namespace {

// The atlas entry chosen for a short name and the tags it won with.
struct Choice : rt::Object {
    Choice(rt::String rawName, rt::Int score) : rawName(rawName), score(score) {}
    rt::String rawName;
    rt::Int score = 0;
};

rt::Array<rt::Int>* playOrder(rt::Int n) {
    rt::Array<rt::Int>* cached = Atlas::CACHE_ANIMS->get(n);
    if (cached) return cached;
    auto* order = new rt::Array<rt::Int>(n);
    for (rt::Int i = 0; i < n; i++) (*order)[i] = i;
    if (n <= 255) {
        if (n >= Atlas::CACHE_ANIMS->length()) Atlas::CACHE_ANIMS->resize(n + 1);
        (*Atlas::CACHE_ANIMS)[n] = order;
    }
    return order;
}

}  // namespace

SpriteLib* Atlas::load(const rt::String& path, rt::Array<rt::String>* oneBased, rt::Array<rt::String>* tagOrder) {
    auto* oneBasedSet = new rt::Map<rt::String, bool>();
    if (oneBased)
        for (const rt::String& s : *oneBased) oneBasedSet->set(s, true);
    auto* tagPriority = new rt::Map<rt::String, rt::Int>();
    if (tagOrder) {
        rt::Int n = tagOrder->length();
        for (rt::Int i = 0; i < n; i++) tagPriority->set((*tagOrder)[i], n - 1 - i);
    }
    auto* atlas = gcore::Res::load(path)->to<gcore::res::Atlas>();
    return convertToSlib(atlas, oneBasedSet, tagPriority, path);
}

void Atlas::ltick() {
    if (LOADING_TICK_FUN) LOADING_TICK_FUN();
}

SpriteLib* Atlas::convertToSlib(gcore::res::Atlas* atlas, rt::Map<rt::String, bool>* oneBasedSet,
                                rt::Map<rt::String, rt::Int>* tagPriority, const rt::String& path) {
    rt::Regex* scalePattern = rt::Regex::create(u"(.*)_mobiScale@([0-9]*\\.?[0-9]+)(.*)");
    rt::Regex* tagPattern = rt::Regex::create(u"(.*)((\\.[a-z_\\-]+)+)$", u"gi");
    rt::Regex* framePattern = rt::Regex::create(u"(.*?)(_?)([0-9]+)$", u"gi");
    rt::Regex* numberPattern = rt::Regex::create(u"^[0-9]+$");

    ltick();
    auto* contents = atlas->getContents();
    ltick();

    // One variant per short name: the best-scoring tags win, the first met on a tie.
    auto* chosen = new rt::Map<rt::String, Choice*>();
    for (const auto& e : *contents) {
        rt::String n = e.key;
        rt::String s = n;
        if (scalePattern->match(n)) s = scalePattern->matched(1) + scalePattern->matched(3);
        rt::Int score = 0;
        if (tagPattern->match(n)) {
            s = tagPattern->matched(1);
            rt::Array<rt::String>* tags = tagPattern->matched(2).substr(1).split(u".");
            for (const rt::String& t : *tags)
                if (tagPriority->exists(t)) score |= 1 << (tagPriority->get(t) & 31);
            if (score == 0) continue;
        }
        Choice* c = chosen->get(s);
        if (!c)
            chosen->set(s, new Choice(n, score));
        else if (c->score < score)
            chosen->set(s, new Choice(n, score));
    }

    // Pages in order of first appearance.
    auto* pageOf = new rt::Map<g3d::mat::Texture*, rt::Int>();
    auto* pages = new rt::Array<g2d::Tile*>();
    for (const auto& e : *contents) {
        for (gcore::res::AtlasFrame* f : *e.value) {
            if (!f || !f->t || !f->t->innerTex || pageOf->exists(f->t->innerTex)) continue;
            pageOf->set(f->t->innerTex, pages->length());
            ltick();
            pages->push(g2d::Tile::fromTexture(f->t->innerTex));
            ltick();
        }
    }
    auto* normalPages = new rt::Array<g2d::Tile*>(pages->length());
    auto* lib = new SpriteLib(pages, normalPages);

    for (const auto& e : *chosen) {
        rt::String s = e.key;
        rt::String n = e.value->rawName;
        rt::Array<gcore::res::AtlasFrame*>* entries = contents->get(n);
        rt::Float scale = 1.0;
        if (scalePattern->match(n)) scale = scalePattern->matched(2).parseFloat();
        auto slice = [&](const rt::String& group, rt::Int index, gcore::res::AtlasFrame* f) {
            g2d::Tile* t = f->t;
            rt::Int page = t->innerTex && pageOf->exists(t->innerTex) ? pageOf->get(t->innerTex) : 0;
            return lib->sliceCustom(group, page, index, t->x, t->y, t->width, t->height, -t->dx, -t->dy, f->width,
                                    f->height, scale);
        };
        if (entries->length() == 1) {
            gcore::res::AtlasFrame* f = (*entries)[0];
            if (!f) continue;
            if (framePattern->match(s)) {
                rt::String group = framePattern->matched(1);
                bool glued = framePattern->matched(2).length() == 0;
                rt::Int index = framePattern->matched(3).parseInt().value_or(0);
                if (oneBasedSet->exists(group)) index--;
                // A one-based name numbered 0 has no frame to go to.
                if (index < 0) {
                    rt::Trace::write(u"Warning, frame 0 in one-based group: " + n + u" in " + path);
                    continue;
                }
                FrameData* fd = slice(group, index, f);
                if (glued) lib->resliceCustom(s, 0, fd);
            } else {
                slice(s, 0, f);
            }
        } else if (entries->length() > 1) {
            rt::Int slash = s.lastIndexOf(u"/");
            rt::String group = slash >= 0 ? s.substr(slash + 1) : s;
            for (rt::Int i = 0; i < entries->length(); i++)
                if (gcore::res::AtlasFrame* f = (*entries)[i]) slice(group, i, f);
        }
    }

    ltick();
    rt::Array<rt::String>* names = lib->groups->keys();
    for (const rt::String& k : *names) {
        LibGroup* g = lib->requireGroup(k);
        lib->__defineAnim(k, playOrder(g->frames->length()));
        rt::Int slash = k.lastIndexOf(u"/");
        if (slash < 0) continue;
        rt::String alias = k.substr(slash + 1);
        if (alias.length() == 0 || numberPattern->match(alias)) continue;
        if (lib->groups->exists(alias))
            rt::Trace::write(u"Warning, duplicate short name: " + alias + u" in " + path + u":" + k);
        lib->groups->set(alias, g);
    }
    ltick();
    return lib;
}

}  // namespace libs::gfx::slib::assets
