#include "gcore/res/Resource.h"

#include "gcore/fs/FileEntry.h"

namespace gcore::res {

bool Resource::LIVE_UPDATE = false;

rt::String Resource::toString() { return entry->get_path(); }

void Resource::watch(rt::Fn<void()> onChanged) {
    if (!LIVE_UPDATE) return;
    entry->watch(onChanged);
}

}  // namespace gcore::res
