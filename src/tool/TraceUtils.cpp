#include "tool/TraceUtils.h"

#include <execinfo.h>
#include <stdlib.h>

#include <cstdio>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Trace.h"
#include "tool/LogUtils.h"

namespace tool {

namespace {

rt::String stackText(rt::Array<rt::String>* frames, rt::Int skip) {
    rt::String out = rt::String::empty();
    for (rt::Int i = skip; i < frames->length(); i++) out = out + u"Called from " + (*frames)[i] + u"\n";
    return out;
}

// Where a runtime error was made is recorded with it; for any other exception the stack where
// it is handled is the best that can be said.
rt::String currentStack() {
    void* frames[64];
    int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    if (!symbols) return rt::String::empty();
    auto* names = new rt::Array<rt::String>();
    for (int i = 0; i < n; i++) names->push(rt::String::fromUtf8(symbols[i]));
    free(symbols);
    // Frame 0 is this function and 1 extractExceptionInfos: neither says anything.
    return stackText(names, 2);
}

}  // namespace

ExceptionInfos TraceUtils::extractExceptionInfos(std::exception_ptr e) {
    ExceptionInfos infos;
    try {
        if (e) std::rethrow_exception(e);
        infos.message = u"Unable to read exception";
    } catch (const rt::Error& err) {
        infos.message = err.message();
        infos.stack = stackText(err.stack(), 0);
    } catch (const std::exception& err) {
        infos.message = rt::String::fromUtf8(err.what());
    } catch (...) {
        infos.message = u"Unable to read exception";
    }
    if (infos.message.isNull()) infos.message = u"Unable to read exception";
    if (infos.stack.isNull()) infos.stack = currentStack();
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
    if (line.endsWith(u"\n")) line = line.substr(0, line.length() - 1);
    rt::Trace::write(line);
}

}  // namespace tool
