#include "_Data/Level_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Level_Impl_::get_biome(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::biome, record, u"biome");
}

rt::DynRecord* Level_Impl_::get_transitionTo(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::level, record, u"transitionTo");
}

rt::DynRecord* Level_Impl_::get_bonusTripleScrollAfterBC(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::difficulty, record, u"bonusTripleScrollAfterBC");
}

rt::DynRecord* Level_Impl_::get_dlc(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::dlc, record, u"dlc");
}

}  // namespace _Data
