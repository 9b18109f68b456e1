#include "_Data/Hero_skills_Impl_.h"

#include "Data.h"

namespace _Data {

rt::DynRecord* Hero_skills_Impl_::get_requiredItem(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"requiredItem");
}

rt::DynRecord* Hero_skills_Impl_::get_forbiddenItem(const rt::DynRecord* record) {
    return cdb::IndexId::resolveIn(Data::item, record, u"forbiddenItem");
}

}  // namespace _Data
