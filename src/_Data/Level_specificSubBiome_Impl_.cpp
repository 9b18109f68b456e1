#include "_Data/Level_specificSubBiome_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Level_specificSubBiome_Impl_::get_biome(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::biome, record, u"biome");
}

}  // namespace _Data
