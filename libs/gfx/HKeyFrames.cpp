#include "libs/gfx/HKeyFrames.h"

#include "rt/Error.h"
#include "rt/Num.h"

namespace libs::gfx {

void HKeyFrames::build(const rt::Dyn& doc) {
    KeyFrames::build(doc);
    groupFirstIndex = layers->length();
    rt::DynArray* groups = doc.field(u"animation_groups").asArray();
    if (groups) {
        for (const rt::Dyn& g : *groups) {
            auto* layer = new Layer();
            rt::Dyn id = g.field(u"group_id");
            layer->id = id.isNull() ? 0 : rt::toInt(id.asFloat());
            rt::Dyn name = g.field(u"group_name");
            layer->name = name.isNull() ? rt::String() : name.toString();
            layer->from = 0;
            layer->to = frameCount;
            layer->spr = g2d::Object::create(this);
            readAnimations(layer, g.field(u"animations"));
            layers->push(layer);
        }
    }
    if (layers->length() == groupFirstIndex) return;
    rt::DynArray* features = doc.field(u"features").asArray();
    for (rt::Int i = 0; i < groupFirstIndex; i++) {
        rt::Dyn group = features->get(i).field(u"animation_group");
        if (group.isNull()) continue;
        rt::Int g = group.kind() == rt::Dyn::Kind::Float ? rt::toInt(group.asFloat()) : group.asInt();
        Layer* owner = nullptr;
        for (rt::Int k = groupFirstIndex; k < layers->length() && !owner; k++)
            if ((*layers)[k]->id == g) owner = (*layers)[k];
        if (!owner)
            throw rt::Error(u"No group of id " + rt::String::ofInt(g) + u" for keyframe cinematic feature of id " +
                            rt::String::ofInt((*layers)[i]->id));
        owner->spr->addChild((*layers)[i]->spr);
    }
}

}  // namespace libs::gfx
