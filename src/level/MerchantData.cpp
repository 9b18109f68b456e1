#include "level/MerchantData.h"

#include "binser/SavedClass.h"

template <class V>
void level::MerchantData::visitFields(V& v) {
    v(u"type", type);
    v(u"items", items);
    v(u"isMimic", isMimic);
}
VV_CLASS(level::MerchantData);
