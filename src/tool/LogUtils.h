#pragma once
// The game's log: problems that do not stop the game, one line each with the time, a severity
// and the source position of the call. Lines wait in a small buffer and reach the day's log
// file in batches (when 99 have gathered, when the application goes to the background, at exit,
// on a fatal error and whenever the text of the log is asked for); WARNING and above are also
// printed at once. Everything is static and lives for the whole process.
#include <optional>

#include "rt/String.h"
#include "tool/PosInfos.h"
#include "tool/RingBuffer.h"
#include "tool/Severity.h"

namespace tool {

class LogUtils {
public:
    // -- start-up --
    // Chooses the day's file and prunes old ones, sets the minimum severity and makes the buffer.
    static void init();
    // Names the day's log file, creates the log folder and keeps only the 9 newest log files.
    static void initPC();
    static void setMinSeverity();

    // -- logging --
    // Dropped before init, for a null message and below the minimum severity.
    static void log(const rt::String& message, Severity severity, const PosInfos& pos = PosInfos());
    static void logDebug(const rt::String& message, const PosInfos& pos = PosInfos());
    static void logInformation(const rt::String& message, const PosInfos& pos = PosInfos());
    static void logWarning(const rt::String& message, const PosInfos& pos = PosInfos());
    static void logError(const rt::String& message, const PosInfos& pos = PosInfos());
    static void logFatal(const rt::String& message, const PosInfos& pos = PosInfos());
    // "[HH:MM:SS SEVERITY] [file:line Class.method] message" and a line feed.
    static rt::String formatOutput(const rt::String& message, Severity severity, const PosInfos& pos);

    // -- writing out --
    // Appends one line to the day's file; a failure is printed and loses only that line.
    static void saveLog(const rt::String& line);
    // Writes every buffered line, oldest first, then empties the buffer.
    static void saveLogs();
    static void onBufferFull();
    // Writes the buffer out, then the whole text of the day's file ("" when there is none).
    static rt::String get();

    // -- state --
    static rt::String logDir;   // ends with "/"; set at program initialisation
    static rt::String logFile;  // name of the day's file inside logDir
    static std::optional<Severity> minSeverity;
    static RingBuffer<rt::String>* buffer;

    // Log files of this program start and end so; their middle is the day as %y-%m-%d, so that
    // sorting the names sorts the days.
    static constexpr char16_t FILE_PREFIX[] = u"varnholt";
    static constexpr char16_t FILE_SUFFIX[] = u".log";
    static constexpr rt::Int KEPT_FILES = 9;
    static constexpr rt::Int BUFFER_SLOTS = 100;
};

}  // namespace tool
