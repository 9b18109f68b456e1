#include "g2d/KeyFrames.h"

#include <cmath>

#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Regex.h"

namespace g2d {

namespace {

// Integer fields: a missing one reads 0, a fractional one is truncated.
rt::Int intOf(const rt::Dyn& v) {
    if (v.isNull()) return 0;
    if (v.kind() == rt::Dyn::Kind::Float) return rt::toInt(v.asFloat());
    return v.asInt();
}

rt::Float floatOf(const rt::Dyn& v) { return v.isNull() ? 0 : v.asFloat(); }

// An array the document must have; a missing one is refused before anything reads it.
rt::DynArray* required(const rt::Dyn& record, const rt::String& field) {
    rt::DynArray* a = record.field(field).asArray();
    if (!a) throw rt::Error(u"Invalid keyframe file: no " + field);
    return a;
}

KeyFrames::Animation::Kind kindOf(const rt::String& property) {
    using A = KeyFrames::Animation;
    if (property == u"ANCHOR_POINT") return A::ANCHOR_POINT;
    if (property == u"OPACITY") return A::OPACITY;
    if (property == u"ROTATION") return A::ROTATION;
    if (property == u"SCALE") return A::SCALE;
    if (property == u"X_POSITION") return A::X_POSITION;
    if (property == u"Y_POSITION") return A::Y_POSITION;
    return A::OTHER;
}

KeyFrames::Animation* readAnimation(const rt::Dyn& a) {
    auto* anim = new KeyFrames::Animation();
    anim->property = a.field(u"property").asString();
    anim->kind = anim->property.isNull() ? KeyFrames::Animation::OTHER : kindOf(anim->property);
    for (const rt::Dyn& k : *required(a, u"key_values")) {
        auto* key = new KeyFrames::Animation::Key();
        key->start_frame = intOf(k.field(u"start_frame"));
        for (const rt::Dyn& c : *required(k, u"data")) key->data->push(floatOf(c));
        anim->key_values->push(key);
    }
    // Eased tracks need their curve; tracks of properties no layer has are never evaluated.
    if (anim->key_values->length() >= 2 && anim->kind != KeyFrames::Animation::OTHER) {
        rt::DynArray* curve = required(a, u"timing_curves")->get(0).asArray();
        rt::DynArray* p1 = curve ? curve->get(0).asArray() : nullptr;
        rt::DynArray* p2 = curve ? curve->get(1).asArray() : nullptr;
        if (!p1 || !p2) throw rt::Error(u"Invalid keyframe file: no timing_curves");
        anim->x1 = floatOf(p1->get(0));
        anim->y1 = floatOf(p1->get(1));
        anim->x2 = floatOf(p2->get(0));
        anim->y2 = floatOf(p2->get(1));
    }
    return anim;
}

rt::Float clamp01(rt::Float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The timing curve's progress at the fraction f of the key interval [a, b] (frames). The curve
// is a cubic from (0, 0) to (1, 1); its inverse in time is searched only to one frame of the
// interval, and the last step is linear.
rt::Float eased(const KeyFrames::Animation* t, rt::Float f, rt::Int a, rt::Int b) {
    rt::Float X1 = 3 * (t->y1 > 1 ? t->x1 / t->y1 : t->x1);
    rt::Float X2 = 3 * (t->y2 > 1 ? t->x2 / t->y2 : t->x2);
    rt::Float Y1 = 3 * clamp01(t->y1);
    rt::Float Y2 = 3 * clamp01(t->y2);
    auto X = [&](rt::Float s) { return s * s * s + X2 * s * s * (1 - s) + X1 * s * (1 - s) * (1 - s); };
    auto Y = [&](rt::Float s) { return s * s * s + Y2 * s * s * (1 - s) + Y1 * s * (1 - s) * (1 - s); };
    rt::Float d = 1.0 / (b - a);
    rt::Float lo = 0, hi = 1;
    if (d < 1) {
        do {
            rt::Float m = (lo + hi) / 2;
            if (f < X(m))
                hi = m;
            else
                lo = m;
        } while (hi - lo > d);
    }
    rt::Float xl = X(lo), xh = X(hi);
    rt::Float k = xh == xl ? 0.5 : (f - xl) / (xh - xl);
    return Y(lo) + (Y(hi) - Y(lo)) * k;
}

// The pictures of a layer: one, or a numbered sequence written "prefix[01-03]suffix".
rt::Array<Tile*>* loadTiles(KeyFrames* kf, const rt::String& image) {
    auto* tiles = new rt::Array<Tile*>();
    rt::Regex* sequence = rt::Regex::create(u"(.*?)\\[([0-9]+)-([0-9]+)\\](.*)");
    if (!sequence->match(image)) {
        tiles->push(kf->loadTile(image));
        return tiles;
    }
    rt::String prefix = sequence->matched(1), first = sequence->matched(2), last = sequence->matched(3),
               suffix = sequence->matched(4);
    rt::Int from = first.parseInt().value_or(0), to = last.parseInt().value_or(0);
    for (rt::Int i = from; i <= to && i >= from; i++) {
        rt::String n = rt::String::ofInt(i);
        while (n.length() < first.length()) n = u"0" + n;
        tiles->push(kf->loadTile(prefix + n + suffix));
    }
    return tiles;
}

}  // namespace

KeyFrames* KeyFrames::construct(const rt::Dyn& doc, const rt::String& filePrefix, Object* parent) {
    onAnimEnd = [] {};
    smooth = true;
    pause = false;
    speed = 1;
    Mask::construct(parent);
    try {
        this->filePrefix = filePrefix;
        build(doc);
    } catch (...) {
        // A half-built animation must not stay in the scene.
        remove();
        throw;
    }
    return this;
}

void KeyFrames::build(const rt::Dyn& doc) {
    rt::Dyn version = doc.field(u"formatVersion");
    if (version.isNull()) throw rt::Error(u"Invalid keyframe file");
    rt::String v = version.asString();
    if (v.split(u".")->get(0) != u"1") throw rt::Error(u"Invalid format version " + v);
    rt::DynArray* canvas = doc.field(u"canvas_size").asArray();
    width = canvas ? intOf(canvas->get(0)) : 0;
    height = canvas ? intOf(canvas->get(1)) : 0;
    frameCount = intOf(doc.field(u"animation_frame_count"));
    frameRate = floatOf(doc.field(u"frame_rate"));
    curFrame = 0;
    layers = new rt::Array<Layer*>();
    for (const rt::Dyn& feature : *required(doc, u"features")) {
        auto* layer = new Layer();
        layer->id = intOf(feature.field(u"feature_id"));
        layer->name = feature.field(u"name").asString();
        rt::String image = feature.field(u"backed_image").asString();
        if (!image.isNull()) {
            layer->tiles = loadTiles(this, image);
            rt::DynArray* size = required(feature, u"size");
            for (Tile* t : *layer->tiles) t->scaleToSize(intOf(size->get(0)), intOf(size->get(1)));
            Bitmap* bmp = Bitmap::create(layer->tiles->get(0), this);
            bmp->smooth = smooth;
            if (!layer->name.isNull() && layer->name.contains(u"(add)")) bmp->blendMode = BlendMode::Add;
            layer->spr = bmp;
        } else {
            layer->spr = Object::create(this);
        }
        rt::Dyn from = feature.field(u"from_frame"), to = feature.field(u"to_frame");
        layer->from = from.isNull() ? 0 : intOf(from);
        layer->to = to.isNull() ? frameCount : intOf(to);
        readAnimations(layer, feature.field(u"feature_animations"));
        layers->push(layer);
    }
}

void KeyFrames::readAnimations(Layer* layer, const rt::Dyn& animations) {
    rt::DynArray* list = animations.asArray();
    if (!list) throw rt::Error(u"Invalid keyframe file: no animations");
    for (const rt::Dyn& a : *list) {
        Animation* anim = readAnimation(a);
        if (anim->key_values->isEmpty()) continue;
        // Applied now so the node starts in place; a one-key track is a constant.
        apply(layer, anim);
        if (anim->key_values->length() > 1) layer->animations->push(anim);
    }
}

void KeyFrames::play(rt::Float speed, rt::Float startFrame) {
    this->speed = speed;
    pause = false;
    set_currentFrame(startFrame);
}

rt::Float KeyFrames::set_currentFrame(rt::Float frame) {
    if (frameCount == 0) return curFrame = 0;
    rt::Float r = std::fmod(frame, static_cast<rt::Float>(frameCount));
    if (r < 0) r += frameCount;
    return curFrame = r;
}

bool KeyFrames::set_smooth(bool flag) {
    for (Layer* l : *layers)
        if (auto* bmp = dynamic_cast<Bitmap*>(l->spr)) bmp->smooth = flag;
    return smooth = flag;
}

Tile* KeyFrames::loadTile(const rt::String& name) {
    return gcore::Res::load(filePrefix.isNull() ? name : filePrefix + name)->toTile();
}

void KeyFrames::apply(Layer* layer, Animation* animation) {
    rt::Array<Animation::Key*>* keys = animation->key_values;
    rt::Float c = curFrame;
    rt::Int i = 0;
    for (rt::Int k = 0; k < keys->length(); k++)
        if ((*keys)[k]->start_frame <= c) i = k;
    Animation::Key* a = (*keys)[i];
    Animation::Key* b = a;
    rt::Float f = 0;
    if (i + 1 < keys->length()) {
        b = (*keys)[i + 1];
        f = (c - a->start_frame) / (b->start_frame - a->start_frame);
    }
    auto value = [&](rt::Int j) {
        rt::Float va = a->data->get(j);
        if (f <= 0) return va;
        return va + eased(animation, f, a->start_frame, b->start_frame) * (b->data->get(j) - va);
    };
    g2d::Object* n = layer->spr;
    switch (animation->kind) {
        case Animation::ANCHOR_POINT:
            if (auto* bmp = dynamic_cast<Bitmap*>(n)) {
                if (bmp->tile) {
                    bmp->tile->dx = -rt::toInt(value(0));
                    bmp->tile->dy = -rt::toInt(value(1));
                }
            }
            break;
        case Animation::OPACITY:
            n->alpha = value(0) / 100;
            break;
        case Animation::ROTATION:
            n->set_rotation(value(0) * M_PI / 180);
            break;
        case Animation::SCALE:
            n->set_scaleX(value(0) / 100);
            n->set_scaleY(value(1) / 100);
            break;
        case Animation::X_POSITION:
            n->set_x(value(0));
            break;
        case Animation::Y_POSITION:
            n->set_y(value(0));
            break;
        case Animation::OTHER:
            break;
    }
}

void KeyFrames::sync(RenderContext* ctx) {
    Mask::sync(ctx);
    rt::Float prev = curFrame;
    if (!pause) {
        curFrame += speed * frameRate * ctx->elapsedTime;
        if (curFrame > frameCount) curFrame = frameCount;
    }
    for (Layer* l : *layers) {
        l->spr->set_visible(l->from <= curFrame && curFrame <= l->to);
        rt::Int n = l->tiles ? l->tiles->length() : 0;
        if (l->spr->visible && n >= 2) {
            rt::Int k = rt::toInt((curFrame - l->from) * n / (l->to - l->from));
            if (k < 0) k = 0;
            if (k > n - 1) k = n - 1;
            auto* bmp = static_cast<Bitmap*>(l->spr);
            Tile* t = (*l->tiles)[k];
            if (t != bmp->tile) {
                // An anchor keyed on the sequence holds for every picture of it.
                if (bmp->tile) {
                    t->dx = bmp->tile->dx;
                    t->dy = bmp->tile->dy;
                }
                bmp->tile = t;
            }
        }
        for (Animation* a : *l->animations) apply(l, a);
    }
    if (curFrame < frameCount) return;
    if (loop) {
        curFrame = frameCount == 0 ? 0 : std::fmod(curFrame, static_cast<rt::Float>(frameCount));
        onAnimEnd();
    } else {
        curFrame = frameCount;
        if (prev < frameCount) onAnimEnd();
    }
}

}  // namespace g2d
