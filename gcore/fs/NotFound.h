#pragma once
// The error of a path that no file system holds. It travels as the payload of an rt::Error so
// that layered file systems can tell "not here" from a real failure and look further.
#include "rt/Error.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::fs {

class NotFound : public rt::Object {
public:
    explicit NotFound(const rt::String& path) : path(path) {}
    // "Resource file not found '" + path + "'"
    rt::String toString() const;
    // Throws the not-found error for a path.
    [[noreturn]] static void raise(const rt::String& path);
    // The NotFound carried by an error, or nullptr when the error is something else.
    static NotFound* of(const rt::Error& e);

    rt::String path;
};

}  // namespace gcore::fs
