#pragma once
// Checks of names read from room maps against the game database: each answers the id of the
// row of that name, or fails naming the unknown name. The maps are built on first use and kept
// for the program's life, also across a database reload.
#include "rt/Map.h"
#include "rt/String.h"

class CdbKindsByName {
public:
    static rt::String getRoomMarkerKind(const rt::String& name);
    static rt::String getLightConfKind(const rt::String& name);  // the `name` column, not an id
    static rt::String getMobKind(const rt::String& name);
    static rt::String getItemKind(const rt::String& name);
    static rt::String getLevelKind(const rt::String& name);
    static rt::String getLayerKind(const rt::String& name);

    static rt::Map<rt::String, rt::String>* roomMarker;
    static rt::Map<rt::String, rt::String>* lightConf;
    static rt::Map<rt::String, rt::String>* mob;
    static rt::Map<rt::String, rt::String>* item;
    static rt::Map<rt::String, rt::String>* level;
    static rt::Map<rt::String, rt::String>* layer;
};
