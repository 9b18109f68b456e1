#pragma once
// Content packs between their enumeration, the pack ids of the data sheets and their display
// names in the current language.
#include <optional>

#include "rt/String.h"
#include "tool/DLCId.h"

namespace tool {

class DLC {
public:
    // The pack whose data-sheet id is exactly `id`; none for anything else, null included.
    static std::optional<DLCId> getEnumFromCdbId(const rt::String& id);
    static rt::String getCdbIdFromEnum(DLCId pack);
    // The pack's display name in the current language's catalogue.
    static rt::String getDLCName(DLCId pack);
};

}  // namespace tool
