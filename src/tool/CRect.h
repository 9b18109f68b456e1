#pragma once
// A rectangle of cells: its top-left cell and its size in cells. Saved by reference; each new
// one takes an object id.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class CRect : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    CRect() = default;
    CRect(rt::Int cx, rt::Int cy, rt::Int wid, rt::Int hei) : cx(cx), cy(cy), wid(wid), hei(hei) {}

    rt::Int cx = 0;
    rt::Int cy = 0;
    rt::Int wid = 0;
    rt::Int hei = 0;
};

}  // namespace tool
