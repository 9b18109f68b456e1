#include "_Data/BossRush_bosses_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* BossRush_bosses_Impl_::get_boss(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::mob, record, u"boss");
}

rt::DynRecord* BossRush_bosses_Impl_::get_level(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::level, record, u"level");
}

}  // namespace _Data
