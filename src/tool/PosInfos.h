#pragma once
// Where a log or trace call stands in the source: file, line, class and method. Callers never
// build one by hand: a defaulted PosInfos argument takes the position of the call.
#include <source_location>

#include "rt/Dyn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tool {

class PosInfos {
public:
    // -- making --
    // The position of the expression that called the function taking this default argument.
    PosInfos(std::source_location at = std::source_location::current()) : at(at) {}
    // No position at all: the log prints that it could not read one.
    static PosInfos none();

    // -- reading --
    bool isPresent() const { return present; }
    // The source file relative to the project's root ("src/tool/File.cpp").
    rt::String fileName() const;
    rt::Int lineNumber() const { return static_cast<rt::Int>(at.line()); }
    // The dotted class ("tool.File") and the method ("getBytes") of the enclosing function;
    // code in a lambda reports the function that holds the lambda.
    rt::String className() const;
    rt::String methodName() const;

    // Extra values of a trace call (the caller's own position, for instance); null when none.
    rt::DynArray* customParams = nullptr;

private:
    std::source_location at;  // refers to static text of the program: never freed
    bool present = true;
};

}  // namespace tool
