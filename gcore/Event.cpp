#include "gcore/Event.h"

namespace gcore {

Event::Event(EventKind kind, rt::Float x, rt::Float y, std::int64_t fingerId)
    : kind(kind), relX(x), relY(y), fingerId(fingerId) {}

}  // namespace gcore
