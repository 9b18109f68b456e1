#include "_Data/Level_nextLevels_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Level_nextLevels_Impl_::get_level(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::level, record, u"level");
}

}  // namespace _Data
