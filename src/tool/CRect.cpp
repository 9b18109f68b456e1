#include "tool/CRect.h"

#include "binser/SavedClass.h"

template <class V>
void tool::CRect::visitFields(V& v) {
    v(u"cx", cx);
    v(u"cy", cy);
    v(u"wid", wid);
    v(u"hei", hei);
}
VV_CLASS(tool::CRect);
