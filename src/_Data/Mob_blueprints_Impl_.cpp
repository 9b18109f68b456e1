#include "_Data/Mob_blueprints_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Mob_blueprints_Impl_::get_item(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"item");
}

rt::DynRecord* Mob_blueprints_Impl_::get_rarity(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::blueprintDrop, record, u"rarity");
}

}  // namespace _Data
