#include "tiled/Tmx.h"

rt::Map<rt::String, rt::Xml*>* tiled::Tmx::cachedTilesets = nullptr;
