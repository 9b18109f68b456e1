#include "platform/CallStack.h"

#include <execinfo.h>
#include <stdlib.h>

#include <cstdio>

namespace platform {

namespace {

// c-glue: the latest capture, as the C library returns it; no collected pointer in it.
constexpr int MAX_FRAMES = 256;
void* addresses[MAX_FRAMES];
int frameCount = 0;
char** symbols = nullptr;

}  // namespace

rt::Int CallStack::reported(rt::Int frames, rt::Int size) {
    rt::Int copied = frames < size ? frames : size;
    return copied > 8 ? copied - 8 : 0;
}

rt::Int CallStack::capture(void** buffer, rt::Int size) {
    frameCount = backtrace(addresses, MAX_FRAMES);
    free(symbols);
    symbols = backtrace_symbols(addresses, frameCount);
    rt::Int copied = frameCount < size ? frameCount : size;
    for (rt::Int i = 0; i < copied; i++) buffer[i] = addresses[i];
    return reported(frameCount, size);
}

rt::String CallStack::entryText(void* entry) {
    for (int i = 0; i < frameCount; i++)
        if (addresses[i] == entry) return symbols ? rt::String::fromUtf8(symbols[i]) : rt::String::empty();
    std::fputs("Stack not found", stdout);
    return rt::String::empty();
}

}  // namespace platform
