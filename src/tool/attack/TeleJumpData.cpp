#include "tool/attack/TeleJumpData.h"

#include "binser/SavedClass.h"
#include "tool/FPoint.h"

template <class V>
void tool::attack::TeleJumpData::visitFields(V& v) {
    v(u"jumpFrom", jumpFrom);
    v(u"jumpTo", jumpTo);
    v(u"jumpRatio", jumpRatio);
    v(u"jumpSpeed", jumpSpeed);
}
VV_CLASS(tool::attack::TeleJumpData);
