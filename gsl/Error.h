#pragma once
// An error of the shader compiler: a message and, where known, the position in the program.
// It is raised inside an rt::Error whose payload is this object, so a caller that must tell a
// compile error from an internal check ("assert") tests the payload.
#include "gsl/Ast.h"
#include "rt/Error.h"

namespace gsl {

class Error : public rt::Object {
public:
    Error(const rt::String& msg, Position* pos) : msg(msg), pos(pos) {}

    // Raises a new error at once.
    [[noreturn]] static void t(const rt::String& msg, Position* pos);
    // The compiler error carried by a raised error, or nullptr for any other failure.
    static Error* of(const rt::Error& e);

    // "Error(" + msg + ")@" + the position as file:min-max.
    rt::String toString() const;

    rt::String msg;
    Position* pos = nullptr;
};

}  // namespace gsl
