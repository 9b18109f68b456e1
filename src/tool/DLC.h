#pragma once
// Content packs between their enumeration and the pack ids of the data sheets.
#include <optional>

#include "rt/String.h"
#include "tool/DLCId.h"

namespace tool {

class DLC {
public:
    // The pack whose data-sheet id is exactly `id`; none for anything else, null included.
    static std::optional<DLCId> getEnumFromCdbId(const rt::String& id);
    static rt::String getCdbIdFromEnum(DLCId pack);
    // The message id of the pack's display name in the language catalogues.
    static rt::String getDLCNameId(DLCId pack);
};

}  // namespace tool
