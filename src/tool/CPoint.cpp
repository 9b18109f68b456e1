#include "tool/CPoint.h"

#include "binser/SavedClass.h"

template <class V>
void tool::CPoint::visitFields(V& v) {
    v(u"cx", cx);
    v(u"cy", cy);
}
VV_CLASS(tool::CPoint);
