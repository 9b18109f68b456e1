#include "_Data/Affix_forbiddenTags_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Affix_forbiddenTags_Impl_::get_tag(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::itemTag, record, u"tag");
}

}  // namespace _Data
