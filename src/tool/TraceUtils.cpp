#include "tool/TraceUtils.h"

#include <execinfo.h>
#include <stdlib.h>

#include <cstdio>

#include "rt/Error.h"
#include "tool/LogUtils.h"

namespace tool {

namespace {

// A C++ exception carries no stack of its own: the stack where it was caught tells where the
// handling code stood, which is what a report can still show.
rt::String currentStack() {
    void* frames[64];
    int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    if (!symbols) return rt::String::empty();
    rt::String out = rt::String::empty();
    // Frame 0 is this function and 1 extractExceptionInfos: neither says anything.
    for (int i = 2; i < n; i++) out = out + u"Called from " + rt::String::fromUtf8(symbols[i]) + u"\n";
    free(symbols);
    return out;
}

}  // namespace

ExceptionInfos TraceUtils::extractExceptionInfos(std::exception_ptr e) {
    ExceptionInfos infos;
    infos.stack = currentStack();
    try {
        if (e) std::rethrow_exception(e);
        infos.message = u"Unable to read exception";
    } catch (const rt::Error& err) {
        infos.message = err.message();
    } catch (const std::exception& err) {
        infos.message = rt::String::fromUtf8(err.what());
    } catch (...) {
        infos.message = u"Unable to read exception";
    }
    if (infos.message.isNull()) infos.message = u"Unable to read exception";
    return infos;
}

void TraceUtils::traceWithException(std::exception_ptr e, const rt::String& message, const PosInfos& pos) {
    ExceptionInfos infos = extractExceptionInfos(e);
    trace(message, pos);
    trace(infos.message + u" \n " + infos.stack, pos);
}

void TraceUtils::logWithException(std::exception_ptr e, const rt::String& message, const PosInfos& pos) {
    ExceptionInfos infos = extractExceptionInfos(e);
    LogUtils::log(message, Severity::FATAL, pos);
    LogUtils::log(infos.message + u" \n " + infos.stack, Severity::FATAL, pos);
}

void TraceUtils::trace(const rt::String& text, const PosInfos& pos) {
    rt::String line = pos.isPresent() ? pos.fileName() + u":" + rt::String::ofInt(pos.lineNumber()) + u": " + text : text;
    if (!line.endsWith(u"\n")) line = line + u"\n";
    std::fputs(line.utf8(), stdout);
    std::fflush(stdout);
}

}  // namespace tool
