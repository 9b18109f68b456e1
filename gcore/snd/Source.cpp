#include "gcore/snd/Source.h"

#include "gcore/snd/Driver.h"

namespace gcore::snd {

rt::Int Source::nextId = 0;

Source::Source(Driver* driver) : id(nextId++) { handle = driver->createSource(); }

rt::String Source::toString() const { return u"gcore.snd.Source#" + rt::String::ofInt(id); }

}  // namespace gcore::snd
