#pragma once
// The shop of a shop room: its kind, its offers in order and whether it is a mimic shop. The
// level process furnishes the shop from it.
#include <optional>

#include "binser/FieldFlags.h"
#include "binser/Serializable.h"
#include "level/MerchantType.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/InventItem.h"

namespace level {

class MerchantData : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // One offer of the shop, saved as an anonymous record. Population adds it with p = 0 and
    // later sets the item's price.
    class Offer : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"cat", cat, binser::OPT);
            v(u"i", i);
            v(u"oldCat", oldCat, binser::OPT);
            v(u"p", p);
        }
        rt::String cat;  // the offer's shop category
        tool::InventItem* i = nullptr;  // the item on sale
        std::optional<rt::Int> oldCat;
        rt::Int p = 0;  // price
    };

    template <class V>
    void visitFields(V& v);

    MerchantData() = default;
    MerchantData(MerchantType type, rt::Array<Offer*>* items, bool isMimic = false)
        : type(type), items(items), isMimic(isMimic) {}

    MerchantType type = MerchantType::Mini;
    rt::Array<Offer*>* items = nullptr;
    bool isMimic = false;
};

}  // namespace level
