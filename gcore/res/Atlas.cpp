#include "gcore/res/Atlas.h"

#include <cmath>

#include "g2d/Tile.h"
#include "gcore/Res.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"
#include "rt/Trace.h"

namespace gcore::res {

namespace {

// A length byte, or 0xFF and a 16-bit length; then that many bytes of UTF-8. Null for a length
// below 1, which ends a page (a region name) or the file (a page name).
rt::String readName(rt::BytesInput& in) {
    rt::Int len = in.readByte();
    if (len == 0xFF) len = in.readUInt16();
    if (len < 1) return rt::String();
    return in.readString(len);
}

// The k-th integer of a property value; a missing or unparsable number counts as 0.
rt::Int intAt(rt::Array<rt::String>* values, rt::Int k) {
    if (k >= values->length()) return 0;
    return (*values)[k].trim().parseInt().value_or(0);
}

// The text before and after the first ": " of a property line.
bool splitProperty(const rt::String& line, rt::String& key, rt::String& value) {
    rt::Int colon = line.indexOf(u": ");
    if (colon < 0) return false;
    key = line.substring(0, colon);
    value = line.substring(colon + 2);
    return true;
}

}  // namespace

rt::Map<rt::String, rt::Array<AtlasFrame*>*>* Atlas::getContents() {
    if (contents) return contents;
    rt::String dir = entry->get_directory();
    rt::String prefix = dir.length() > 0 ? dir + u"/" : rt::String::empty();
    auto* made = new rt::Map<rt::String, rt::Array<AtlasFrame*>*>();
    contents = made;
    try {
        if (entry->getSign() == BATL)
            readBinary(prefix);
        else
            readText(prefix);
    } catch (...) {
        // A file that fails to parse leaves nothing half-filled behind for the next caller.
        contents = nullptr;
        throw;
    }
    return made;
}

void Atlas::readBinary(const rt::String& prefix) {
    rt::BytesInput in(entry->getBytes());
    Loader* loader = gcore::Res::get_loader();
    try {
        in.skip(4);
        while (in.remaining() > 0) {
            rt::String texture = readName(in);
            if (texture.isNull()) break;
            // The packer names PNG pages; a KTX of the same name is the compressed copy we ship.
            if (texture.endsWith(u"png")) texture = texture.substr(0, texture.length() - 3) + u"ktx";
            if (!loader->exists(prefix + texture) && texture.endsWith(u"ktx"))
                texture = texture.substr(0, texture.length() - 3) + u"png";
            g2d::Tile* page = loader->load(prefix + texture)->toTile();
            while (in.remaining() > 0) {
                rt::String name = readName(in);
                if (name.isNull()) break;
                rt::Int index = in.readUInt16();
                rt::Int x = in.readUInt16(), y = in.readUInt16();
                rt::Int w = in.readUInt16(), h = in.readUInt16();
                rt::Int dx = in.readUInt16(), dy = in.readUInt16();
                rt::Int origWidth = in.readUInt16(), origHeight = in.readUInt16();
                store(name, index, new AtlasFrame(page->sub(x, y, w, h, dx, dy), origWidth, origHeight));
            }
        }
    } catch (const rt::Error& e) {
        // A record cut short by the end of the file: name the file rather than a bare "Eof".
        if (e.message() == u"Eof") throw rt::Error(u"Truncated atlas file " + entry->get_path());
        throw;
    }
}

void Atlas::readText(const rt::String& prefix) {
    rt::Array<rt::String>* lines = entry->getText().split(u"\n");
    for (rt::String& l : *lines) l = l.trim();
    Loader* loader = gcore::Res::get_loader();
    rt::Int n = lines->length();
    rt::Int i = 0;
    rt::String key, value;
    while (i < n) {
        rt::String pageName = (*lines)[i++];
        if (pageName.length() == 0) continue;
        g2d::Tile* page = loader->load(prefix + pageName)->toTile();
        // A page shipped at another resolution than the one it was packed at: regions are
        // measured in the declared size and cut at the image's own.
        rt::Float scale = 1;
        while (i < n && (*lines)[i].contains(u":")) {
            if (!splitProperty((*lines)[i++], key, value) || key != u"size") continue;
            rt::Int declared = intAt(value.split(u","), 0);
            if (declared <= 0)
                throw rt::Error(u"Invalid page size " + value + u" in atlas " + entry->get_path());
            scale = page->width / static_cast<rt::Float>(declared);
        }
        while (i < n && (*lines)[i].length() > 0) {
            rt::String name = (*lines)[i++];
            if (name.contains(u": ")) continue;  // a property where a region name belongs
            rt::Int x = 0, y = 0, w = 0, h = 0, offX = 0, offY = 0, origW = 0, origH = 0, index = 0;
            while (i < n && splitProperty((*lines)[i], key, value)) {
                i++;
                rt::Array<rt::String>* v = value.split(u", ");
                if (key == u"xy") {
                    x = intAt(v, 0);
                    y = intAt(v, 1);
                } else if (key == u"size") {
                    w = intAt(v, 0);
                    h = intAt(v, 1);
                } else if (key == u"orig") {
                    origW = intAt(v, 0);
                    origH = intAt(v, 1);
                } else if (key == u"offset") {
                    offX = intAt(v, 0);
                    offY = intAt(v, 1);
                } else if (key == u"index") {
                    index = intAt(v, 0);
                    if (index < 0) index = 0;  // packers write -1 for a single picture
                    if (index > MAX_FRAME_INDEX)
                        throw rt::Error(u"Frame index " + rt::String::ofInt(index) + u" out of range in atlas " +
                                        entry->get_path());
                } else if (key == u"rotate") {
                    if (value == u"true") throw rt::Error(u"Rotation not supported in atlas");
                } else {
                    rt::Trace::write(u"Unknown prop " + key);
                }
            }
            // Offsets are measured from the untrimmed picture's bottom-left corner; tiles draw
            // from the top.
            g2d::Tile* t = page->sub(static_cast<rt::Int>(std::trunc(x * scale)), static_cast<rt::Int>(std::trunc(y * scale)),
                                     static_cast<rt::Int>(std::trunc(w * scale)), static_cast<rt::Int>(std::trunc(h * scale)),
                                     offX, origH - (offY + h));
            if (scale != 1) t->scaleToSize(w, h);
            store(name, index, new AtlasFrame(t, origW, origH));
        }
    }
    // Frames numbered from 1 become 0-based.
    for (auto& region : *contents) {
        rt::Array<AtlasFrame*>* frames = region.value;
        if (frames->length() > 1 && frames->get(0) == nullptr) frames->shift();
    }
}

void Atlas::store(const rt::String& name, rt::Int index, AtlasFrame* frame) {
    rt::Array<AtlasFrame*>* frames = contents->get(name);
    if (!frames) {
        frames = new rt::Array<AtlasFrame*>();
        contents->set(name, frames);
    }
    frames->set(index, frame);
}

}  // namespace gcore::res
