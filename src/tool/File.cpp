#include "tool/File.h"

#include "pl/CloudSave.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "tool/LogUtils.h"
#include "tool/TraceUtils.h"

namespace tool {

rt::String File::PATH;

rt::String File::pathOf(const rt::String& name) { return PATH + u"/" + name; }

bool File::exists(const rt::String& name) {
    try {
        return rt::File::exists(pathOf(name));
    } catch (...) {
        return false;
    }
}

rt::Bytes* File::getBytes(const rt::String& name) {
    try {
        return rt::File::getBytes(pathOf(name));
    } catch (...) {
        TraceUtils::logWithException(std::current_exception(), u"Could not read save file.");
        return nullptr;
    }
}

bool File::saveBytes(const rt::String& name, const rt::Bytes* bytes, bool noCloud) {
    rt::String path = pathOf(name);
    try {
        if (!rt::File::exists(PATH)) rt::File::createDirectory(PATH);
        // Through a temporary file, flushed and renamed over the old one: until the rename the
        // previous file stays whole, whatever happens to this write.
        rt::File::saveBytes(path, bytes);
    } catch (const rt::Error& e) {
        LogUtils::logError(u"Could not write save file " + name + u": " + e.message());
        return false;
    }
    if (name == u"options.json" || noCloud) return true;
    pl::CloudSave::saveBytes(pl::CloudSave::simplifyPath(path), bytes);
    return true;
}

void File::delete_(const rt::String& name, bool noCloud) {
    rt::String path = pathOf(name);
    if (!noCloud) pl::CloudSave::delete_(path);
    try {
        rt::File::deleteFile(path);
    } catch (...) {
        // Missing or not removable: deleting is best effort.
    }
}

}  // namespace tool
