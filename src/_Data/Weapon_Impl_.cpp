#include "_Data/Weapon_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Weapon_Impl_::get_item(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"item");
}

}  // namespace _Data
