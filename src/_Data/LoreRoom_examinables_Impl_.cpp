#include "_Data/LoreRoom_examinables_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* LoreRoom_examinables_Impl_::get_customItemDrop(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"customItemDrop");
}

}  // namespace _Data
