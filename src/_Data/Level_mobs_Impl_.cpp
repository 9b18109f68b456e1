#include "_Data/Level_mobs_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Level_mobs_Impl_::get_mob(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::mob, record, u"mob");
}

rt::DynRecord* Level_mobs_Impl_::get_requiredLevel(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::level, record, u"requiredLevel");
}

}  // namespace _Data
