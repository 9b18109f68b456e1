#pragma once
// Errors that stop an operation. The message is the system's own text; `kind` tells apart the
// errors that callers handle differently, and `payload` carries a thrown value where a caller
// needs more than text. The error keeps what it holds outside the collected heap (or rooted),
// because exception objects live in memory the collector does not scan.
#include <exception>
#include <string>

#include "rt/Object.h"
#include "rt/Root.h"
#include "rt/String.h"

namespace rt {

template <class T>
class Array;

enum class ErrorKind {
    Message,        // a plain message
    NullReference,  // a null object, function or string was used
    OutOfRange,     // an index outside its container
    Value,          // a thrown value: see payload()
};

class Error : public std::exception {
public:
    Error(String message);
    Error(ErrorKind kind, String message, Object* payload = nullptr);

    ErrorKind kind() const { return kind_; }
    String message() const;
    Object* payload() const { return payload_.get(); }
    const char* what() const noexcept override { return utf8_.c_str(); }
    // Where the error was made, innermost call first: one entry per frame, the function's
    // name where the program exports it, else the binary and offset.
    Array<String>* stack() const;

private:
    ErrorKind kind_ = ErrorKind::Message;
    std::u16string message_;
    std::string utf8_;
    Root<Object> payload_;
    static constexpr int MAX_FRAMES = 48;
    void* frames_[MAX_FRAMES] = {};
    int depth_ = 0;
};

// Throws the error the runtime gives for a null object, function or string.
[[noreturn]] void throwNull(const char16_t* what = u"Null access");
[[noreturn]] void throwOutOfRange(Int index, Int length);

}  // namespace rt
