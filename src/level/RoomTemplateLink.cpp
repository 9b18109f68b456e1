#include "level/RoomTemplateLink.h"

#include "tool/CPoint.h"

namespace level {

rt::String RoomTemplateLink::toString() const {
    return u"#TplLink(" + rt::String::ofInt(doorX) + u"," + rt::String::ofInt(doorY) + u"," +
           (vert ? rt::String(u"V") : rt::String(u"H")) + u")";
}

}  // namespace level
