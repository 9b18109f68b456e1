#pragma once
// A texture atlas file ("atlas/hero.atlas"): the regions packed into one or more page images,
// each region a list of frames in frame-index order. Two forms: the text layout written by
// common texture packers, and the engine's compact binary layout (magic "BATL"), which prefers
// KTX pages and falls back to PNG. Pages load through the current loader, so a page texture is
// shared with every other user of that image.
#include "gcore/res/Resource.h"
#include "rt/Array.h"
#include "rt/Map.h"

namespace g2d {
class Tile;
}

namespace gcore::res {

// One frame of a region: its tile (a rectangle of the page with its drawing offset) and the
// size of the source picture before the packer trimmed its empty border.
class AtlasFrame : public rt::Object {
public:
    AtlasFrame(g2d::Tile* t, rt::Int width, rt::Int height) : t(t), width(width), height(height) {}
    g2d::Tile* t = nullptr;
    rt::Int width = 0;
    rt::Int height = 0;
};

class Atlas : public Resource {
public:
    explicit Atlas(gcore::fs::FileEntry* entry) : Resource(entry) {}
    static constexpr const char16_t* NAME = u"gcore.res.Atlas";
    rt::String className() const override { return rt::String::fromUnits(NAME); }

    // Region name -> frames by index (positions no frame filled are null). Parsed on the first
    // call, the same map afterwards.
    rt::Map<rt::String, rt::Array<AtlasFrame*>*>* getContents();

    // The binary layout's first four bytes, read as the entry's sign.
    static constexpr rt::Int BATL = 0x4C544142;
    // Frame indices go up to what the binary layout can hold; a text file asking for more is
    // refused rather than growing a region's array to its number.
    static constexpr rt::Int MAX_FRAME_INDEX = 0xFFFF;

    rt::Map<rt::String, rt::Array<AtlasFrame*>*>* contents = nullptr;

private:
    void readBinary(const rt::String& prefix);
    void readText(const rt::String& prefix);
    void store(const rt::String& name, rt::Int index, AtlasFrame* frame);
};

}  // namespace gcore::res
