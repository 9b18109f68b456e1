#include "_Data/Level_parallax_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Level_parallax_Impl_::get_layer(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::layer, record, u"layer");
}

}  // namespace _Data
