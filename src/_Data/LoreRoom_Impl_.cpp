#include "_Data/LoreRoom_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* LoreRoom_Impl_::get_room(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::room, record, u"room");
}

rt::DynRecord* LoreRoom_Impl_::get_requiredMeta(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"requiredMeta");
}

}  // namespace _Data
