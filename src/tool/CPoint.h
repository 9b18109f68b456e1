#pragma once
// A whole-number point (cells or pixels): sizes of sprite frames, grid positions of skills, the
// spots of the level map. Saved by reference; each new one takes an object id.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class CPoint : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    CPoint() = default;
    CPoint(rt::Int cx, rt::Int cy) : cx(cx), cy(cy) {}
    // A new, independent point on the same cell.
    CPoint* clone() const { return new CPoint(cx, cy); }

    rt::Int cx = 0;
    rt::Int cy = 0;
};

}  // namespace tool
