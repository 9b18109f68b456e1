#pragma once
// Walks an array of channels taken at the time of the request (the sound manager's getAll), so
// that stopping channels during the walk does not disturb it.
#include "rt/Array.h"

namespace gcore::snd {
class Channel;
}

namespace gcore::impl {

class ArrayIterator_gcore_snd_Channel : public rt::Object {
public:
    explicit ArrayIterator_gcore_snd_Channel(rt::Array<gcore::snd::Channel*>* a) : a(a) {}

    bool hasNext() const { return current < a->length(); }
    gcore::snd::Channel* next() { return (*a)[current++]; }

    rt::Int current = 0;
    rt::Array<gcore::snd::Channel*>* a = nullptr;
};

}  // namespace gcore::impl
