#include "tool/Path.h"

#include <type_traits>

#include "binser/SavedClass.h"
#include "rt/Trace.h"

template <class V>
void tool::Path::visitFields(V& v) {
    v(u"length", length);
    v(u"data", data);
    v(u"offset", offset);
    // Every user indexes the ring modulo its capacity: a ring read back broken would divide by
    // zero or read outside its storage.
    if constexpr (std::is_same_v<V, binser::detail::Reader>) {
        if (!isValid()) {
            rt::Trace::write(u"tool.Path: invalid saved ring, reset to an empty path");
            resetEmpty();
        }
    }
}
VV_CLASS(tool::Path);

tool::Path* tool::Path::create() {
    auto* p = new Path();
    p->resetEmpty();
    return p;
}

void tool::Path::grow() {
    rt::Int c = capacity();
    rt::Int n = c * 2 < 2 ? 2 : c * 2;  // an empty ring grows to the new path's two cells
    if (!data) data = new rt::Array<CPoint*>();
    auto* next = new rt::Array<CPoint*>();
    next->reserve(n);
    for (rt::Int i = 0; i < n; i++) next->push(new CPoint(0, 0));
    for (rt::Int i = 0; i < c; i++) (*next)[i] = (*data)[i];
    // A route that wraps past the end of the old storage moves its head part to the end of the
    // new one, so that it stays one ring in order.
    if (c > 0 && c < offset + length) {
        for (rt::Int i = offset; i < c; i++) (*next)[i + c] = (*data)[i];
        offset += c;
    }
    data = next;
}

void tool::Path::addFirst(rt::Int cx, rt::Int cy) {
    if (capacity() == 0 || length >= capacity()) grow();
    rt::Int c = capacity();
    offset = (c + offset - 1) % c;
    length++;
    CPoint* p = (*data)[offset];
    p->cx = cx;
    p->cy = cy;
}

tool::CPoint* tool::Path::at(rt::Int k) const {
    if (k < 0 || k >= length || capacity() == 0) return nullptr;
    return (*data)[(offset + k) % capacity()];
}

bool tool::Path::isValid() const {
    rt::Int c = capacity();
    if (c < 1 || offset < 0 || offset >= c || length < 0 || length > c) return false;
    for (CPoint* p : *data)
        if (!p) return false;
    return true;
}

void tool::Path::resetEmpty() {
    data = new rt::Array<CPoint*>();
    data->push(new CPoint(0, 0));
    data->push(new CPoint(0, 0));
    offset = 0;
    length = 0;
}
