#pragma once
// The message of the error a piece of code raises, for tests that compare messages. Header-only,
// so any test program can use it.
#include <string>

#include "rt/Error.h"
#include "rt/String.h"

namespace vvtest {

// The message of the rt::Error that f throws, or "(no error)" when it throws none.
template <class F>
rt::String errorMessage(F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.message();
    }
    return u"(no error)";
}

// The same message as UTF-8.
template <class F>
std::string errorOf(F&& f) {
    return errorMessage(f).toStdString();
}

}  // namespace vvtest
