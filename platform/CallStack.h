#pragma once
// Call stacks for error reports: the current thread's return addresses and their symbol lines,
// kept from one capture to the next so that each entry can be named afterwards.
#include "rt/String.h"

namespace platform {

class CallStack {
public:
    // Copies at most size return addresses (innermost first) into buffer and reports how many
    // the caller should use: the last 8 copied are the launcher's own frames.
    static rt::Int capture(void** buffer, rt::Int size);
    // The symbol line of an entry of the latest capture; prints "Stack not found" and answers
    // "" for an address that capture did not see.
    static rt::String entryText(void* entry);
    // The counting rule of capture over a stack of `frames` entries.
    static rt::Int reported(rt::Int frames, rt::Int size);
};

}  // namespace platform
