#include "gcore/File.h"

#include "rt/Error.h"
#include "rt/File.h"

namespace gcore {

bool File::exists(const rt::String& path) { return rt::File::exists(path); }

void File::delete_(const rt::String& path) {
    try {
        rt::File::deleteFile(path);
    } catch (const rt::Error&) {
    }
}

rt::Bytes* File::getBytes(const rt::String& path) { return rt::File::getBytes(path); }

void File::saveBytes(const rt::String& path, const rt::Bytes* bytes) { rt::File::saveBytes(path, bytes); }

}  // namespace gcore
