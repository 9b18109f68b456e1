#pragma once
// A typed position or rectangle inside a room, drawn by the level designers in the "markers"
// layer of a room template: spawn points, doors, shops, water, named spots of bosses and
// cinematics, decoration. Positions are cells relative to the room's top-left cell; a room holds
// the marker objects of its template themselves, shared, not copies. The room answers every
// lookup by kind, custom id or cell.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace level {

class Marker : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // -- life cycle --
    Marker() = default;
    // Every field as given; none has a default of its own.
    Marker(rt::Int cx, rt::Int cy, const rt::String& kind, rt::Int width, rt::Int height, double xr, double yr,
           rt::Int dir, const rt::String& customId, const rt::String& mobId, const rt::String& itemId,
           const rt::String& lightId, const rt::String& levelId, const rt::String& layerId,
           const rt::String& offset, const rt::String& playMode, const rt::String& playSpeed,
           const rt::String& blendMode, const rt::String& color, const rt::String& color2, bool ignoreTwitch,
           const rt::String& rotation);

    // -- text --
    // kind(@cx,cy:width*height), "null" for a marker without kind.
    rt::String toString() const;

    rt::Int cx = 0;  // cells, from the room's left
    rt::Int cy = 0;  // cells, from the room's top
    rt::String kind;  // a row id of the "roomMarker" sheet
    rt::Int width = 0;   // cells
    rt::Int height = 0;  // cells
    double xr = 0;  // fine position inside the cell, a fraction of a cell (-1 to 1)
    double yr = 0;
    rt::Int dir = 0;  // 1, or -1 for the other way
    rt::String customId;
    rt::String mobId;
    rt::String itemId;
    rt::String lightId;
    rt::String levelId;
    rt::String layerId;
    rt::String offset;     // the decoration code reads these texts as it needs
    rt::String playMode;
    rt::String playSpeed;
    rt::String blendMode;
    rt::String color;
    rt::String color2;
    bool ignoreTwitch = false;
    rt::String rotation;
};

}  // namespace level
