#include "_Data/Skin_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Skin_Impl_::get_item(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"item");
}

rt::DynRecord* Skin_Impl_::get_customHead(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::customHead, record, u"customHead");
}

}  // namespace _Data
