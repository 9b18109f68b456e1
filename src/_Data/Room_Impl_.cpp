#include "_Data/Room_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Room_Impl_::get_type(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::roomType, record, u"type");
}

}  // namespace _Data
