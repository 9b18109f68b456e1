#include "tool/DLC.h"

#include "Lang.h"
#include "libs/data/GetText.h"
#include "rt/Error.h"

namespace tool {

namespace {

struct Pack {
    const char16_t* cdbId;
    const char16_t* nameId;
};

// In the order of DLCId.
const Pack PACKS[] = {
    {u"Emberwold", u"913df38a6611ef8ba1ea415fa9a506446c611fd2"},
    {u"TheMirefang", u"cca1614eead105d56b45fee667362e813d78db96"},
    {u"Quillspire", u"e5454bee1b3b525fb3bc2d238836ba17ca26e0c1"},
    {u"TheBrinehold", u"60785279def7c724fee8d6fd5c921f23046e92d3"},
    {u"Purple", u"8ec888832d2fac9dcd73224a3ff4537144959304"},
};

}  // namespace

std::optional<DLCId> DLC::getEnumFromCdbId(const rt::String& id) {
    if (id.isNull()) return std::nullopt;
    for (int i = 0; i < 5; i++)
        if (id == rt::String::fromUnits(PACKS[i].cdbId)) return static_cast<DLCId>(i);
    return std::nullopt;
}

rt::String DLC::getCdbIdFromEnum(DLCId pack) { return rt::String::fromUnits(PACKS[static_cast<int>(pack)].cdbId); }

rt::String DLC::getDLCName(DLCId pack) {
    rt::String id = rt::String::fromUnits(PACKS[static_cast<int>(pack)].nameId);
    if (!Lang::t) rt::throwNull(u"No language catalogue loaded");
    return Lang::t->get(id, nullptr, id);
}

}  // namespace tool
