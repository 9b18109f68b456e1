#include "_Data/Item_props_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Item_props_Impl_::get_sideKickMob(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::mob, record, u"sideKickMob");
}

rt::DynRecord* Item_props_Impl_::get_reqItem(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"reqItem");
}

rt::DynRecord* Item_props_Impl_::get_item(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"item");
}

rt::DynRecord* Item_props_Impl_::get_linkedItem(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"linkedItem");
}

}  // namespace _Data
