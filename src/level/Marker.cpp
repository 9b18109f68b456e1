#include "level/Marker.h"

#include "binser/SavedClass.h"

level::Marker::Marker(rt::Int cx, rt::Int cy, const rt::String& kind, rt::Int width, rt::Int height, double xr,
                      double yr, rt::Int dir, const rt::String& customId, const rt::String& mobId,
                      const rt::String& itemId, const rt::String& lightId, const rt::String& levelId,
                      const rt::String& layerId, const rt::String& offset, const rt::String& playMode,
                      const rt::String& playSpeed, const rt::String& blendMode, const rt::String& color,
                      const rt::String& color2, bool ignoreTwitch, const rt::String& rotation)
    : cx(cx), cy(cy), kind(kind), width(width), height(height), xr(xr), yr(yr), dir(dir), customId(customId),
      mobId(mobId), itemId(itemId), lightId(lightId), levelId(levelId), layerId(layerId), offset(offset),
      playMode(playMode), playSpeed(playSpeed), blendMode(blendMode), color(color), color2(color2),
      ignoreTwitch(ignoreTwitch), rotation(rotation) {}

rt::String level::Marker::toString() const {
    rt::String k = kind.isNull() ? rt::String(u"null") : kind;
    return k + u"(@" + rt::String::ofInt(cx) + u"," + rt::String::ofInt(cy) + u":" + rt::String::ofInt(width) +
           u"*" + rt::String::ofInt(height) + u")";
}

template <class V>
void level::Marker::visitFields(V& v) {
    v(u"cx", cx);
    v(u"cy", cy);
    v(u"kind", kind);
    v(u"width", width);
    v(u"height", height);
    v(u"xr", xr);
    v(u"yr", yr);
    v(u"dir", dir);
    v(u"customId", customId);
    v(u"mobId", mobId);
    v(u"itemId", itemId);
    v(u"lightId", lightId);
    v(u"levelId", levelId);
    v(u"layerId", layerId);
    v(u"offset", offset);
    v(u"playMode", playMode);
    v(u"playSpeed", playSpeed);
    v(u"blendMode", blendMode);
    v(u"color", color);
    v(u"color2", color2);
    v(u"ignoreTwitch", ignoreTwitch);
    v(u"rotation", rotation);
}
VV_CLASS(level::Marker);
