#include "_Data/Item_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Item_Impl_::get_tier1(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::tier, record, u"tier1");
}

rt::DynRecord* Item_Impl_::get_tier2(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::tier, record, u"tier2");
}

rt::DynRecord* Item_Impl_::get_dlc(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::dlc, record, u"dlc");
}

}  // namespace _Data
