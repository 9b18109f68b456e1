#include "tool/LogUtils.h"

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Date.h"
#include "rt/File.h"
#include "tool/TraceUtils.h"

namespace tool {

rt::String LogUtils::logDir;
rt::String LogUtils::logFile;
std::optional<Severity> LogUtils::minSeverity;
RingBuffer<rt::String>* LogUtils::buffer = nullptr;

namespace {

// The minimum severity chosen when the program is built: every line is kept.
constexpr char16_t BUILD_MIN_SEVERITY[] = u"TRACE";

bool isLogFileName(const rt::String& name) {
    return name.startsWith(LogUtils::FILE_PREFIX) && name.endsWith(LogUtils::FILE_SUFFIX);
}

}  // namespace

void LogUtils::init() {
    initPC();
    setMinSeverity();
    buffer = new RingBuffer<rt::String>(BUFFER_SLOTS);
    buffer->onBufferFull = [] { onBufferFull(); };
}

void LogUtils::initPC() {
    // The day is taken once: a session that runs past midnight keeps its first day's file.
    logFile = rt::String(FILE_PREFIX) + u"-" + rt::Date::format(rt::Date::now(), u"%y-%m-%d") + FILE_SUFFIX;
    try {
        if (!rt::File::exists(logDir)) rt::File::createDirectory(logDir);
        auto* names = new rt::Array<rt::String>();
        for (const rt::String& n : *rt::File::readDirectory(logDir))
            if (isLogFileName(n)) names->push(n);
        // The day stamp makes name order the order of days, whatever order the folder lists
        // them in: the oldest go first. The current day's file is never one of them.
        names->sort([](const rt::String& a, const rt::String& b) { return a.compare(b); });
        names->remove(logFile);
        rt::Int keepOthers = KEPT_FILES - (rt::File::exists(logDir + logFile) ? 1 : 0);
        for (rt::Int i = 0; i < names->length() - keepOthers; i++) rt::File::deleteFile(logDir + (*names)[i]);
    } catch (...) {
        TraceUtils::traceWithException(std::current_exception(), u"Could not init log file");
    }
}

void LogUtils::setMinSeverity() {
    minSeverity = Severity::WARNING;
    int configured = severityIndexOf(BUILD_MIN_SEVERITY);
    if (configured >= 0) minSeverity = static_cast<Severity>(configured);
}

void LogUtils::log(const rt::String& message, Severity severity, const PosInfos& pos) {
    if (message.isNull() || !minSeverity || severity < *minSeverity || !buffer) return;
    rt::String line = formatOutput(message, severity, pos);
    buffer->push(line);
    if (severity >= Severity::WARNING) TraceUtils::trace(line);
}

void LogUtils::logDebug(const rt::String& message, const PosInfos& pos) { log(message, Severity::DEBUG, pos); }

void LogUtils::logInformation(const rt::String& message, const PosInfos& pos) {
    log(message, Severity::INFORMATION, pos);
}

void LogUtils::logWarning(const rt::String& message, const PosInfos& pos) { log(message, Severity::WARNING, pos); }

void LogUtils::logError(const rt::String& message, const PosInfos& pos) { log(message, Severity::ERROR, pos); }

void LogUtils::logFatal(const rt::String& message, const PosInfos& pos) { log(message, Severity::FATAL, pos); }

rt::String LogUtils::formatOutput(const rt::String& message, Severity severity, const PosInfos& pos) {
    rt::String out = u"[" + rt::Date::format(rt::Date::now(), u"%H:%M:%S") + u" " + severityName(severity) + u"] ";
    if (pos.isPresent())
        out = out + u"[" + pos.fileName() + u":" + rt::String::ofInt(pos.lineNumber()) + u" " + pos.className() + u"." +
              pos.methodName() + u"] ";
    else
        out = out + u"[Could not read position]";
    return out + message + u"\n";
}

void LogUtils::saveLog(const rt::String& line) {
    try {
        rt::File::appendBytes(logDir + logFile, rt::Bytes::ofText(line));
    } catch (...) {
        TraceUtils::traceWithException(std::current_exception(), u"Could not write log file");
    }
}

void LogUtils::saveLogs() {
    if (!buffer) return;
    while (buffer->hasNext()) saveLog(buffer->next());
    buffer->reset();
}

void LogUtils::onBufferFull() { saveLogs(); }

rt::String LogUtils::get() {
    saveLogs();
    rt::String path = logDir + logFile;
    if (logFile.isNull() || !rt::File::exists(path)) return rt::String::empty();
    try {
        return rt::File::getText(path);
    } catch (...) {
        TraceUtils::traceWithException(std::current_exception(), u"Could not read log file");
        return rt::String::empty();
    }
}

}  // namespace tool
