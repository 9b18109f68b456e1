#include "_Data/Level_specificLoots_kind_Impl_.h"

namespace _Data {

rt::Array<rt::String>* Level_specificLoots_kind_Impl_::NAMES = nullptr;

rt::Array<rt::String>* Level_specificLoots_kind_Impl_::get_NAMES() {
    if (!NAMES) NAMES = new rt::Array<rt::String>({
        u"Weapon", u"Active", u"WeaponOrActive", u"Talisman", u"ChosenTier",
    });
    return NAMES;
}

}  // namespace _Data
