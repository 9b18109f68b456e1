#pragma once
// Describes a caught exception, on the console or in the log.
#include <exception>

#include "rt/String.h"
#include "tool/PosInfos.h"

namespace tool {

// What can be said of a caught exception.
struct ExceptionInfos {
    rt::String message;
    // One "Called from" line per frame: where a runtime error was made, else where the
    // exception is handled.
    rt::String stack;
};

class TraceUtils {
public:
    // The exception's text ("Unable to read exception" when it has none that can be read) and
    // its call stack.
    static ExceptionInfos extractExceptionInfos(std::exception_ptr e);
    // Console only: the message, then the exception's text and stack.
    static void traceWithException(std::exception_ptr e, const rt::String& message, const PosInfos& pos = PosInfos());
    // Log only, both lines FATAL: the message, then the exception's text and stack.
    static void logWithException(std::exception_ptr e, const rt::String& message, const PosInfos& pos = PosInfos());
    // One line on the console, after the position of the call ("src/x.cpp:12: text").
    static void trace(const rt::String& text, const PosInfos& pos = PosInfos());
};

}  // namespace tool
