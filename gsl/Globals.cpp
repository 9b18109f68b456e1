#include "gsl/Globals.h"

#include "rt/Error.h"

namespace gsl {

rt::Array<rt::String>* Globals::ALL = nullptr;
rt::Map<rt::String, rt::Int>* Globals::MAP = nullptr;

rt::Int Globals::allocID(const rt::String& name) {
    if (!MAP) {
        MAP = new rt::Map<rt::String, rt::Int>();
        ALL = new rt::Array<rt::String>();
    }
    if (rt::Int* id = MAP->getPtr(name)) return *id;
    rt::Int id = ALL->length();
    ALL->push(name);
    MAP->set(name, id);
    return id;
}

void Globals::set(const rt::String& name, const rt::Dyn& value) { map->set(allocID(name), value); }

rt::Int Globals::allocChannelID(g3d::mat::Texture* texture) {
    for (rt::Int i = 0; i < maxChannels; i++)
        if (channels->get(i) == texture) return i;
    if (maxChannels == MAX_CHANNELS) throw rt::Error(u"Too many unique channels");
    channels->set(maxChannels, texture);
    return maxChannels++;
}

}  // namespace gsl
