#pragma once
// Keeps the game log's lines in memory for the length of a test (no file is written), so that a
// test can read what was logged; the log is back to its unstarted state afterwards.
#include <string>

#include "tool/LogUtils.h"

namespace gfxtest {

class LogCapture {
public:
    LogCapture() {
        tool::LogUtils::minSeverity = tool::Severity::TRACE;
        tool::LogUtils::buffer = new tool::RingBuffer<rt::String>(tool::LogUtils::BUFFER_SLOTS);
    }
    ~LogCapture() {
        tool::LogUtils::minSeverity.reset();
        tool::LogUtils::buffer = nullptr;
    }
    // Every line logged since the last call, one per line.
    std::string take() {
        std::string out;
        auto* b = tool::LogUtils::buffer;
        while (b->hasNext()) out += b->next().toStdString();
        b->reset();
        return out;
    }
};

}  // namespace gfxtest
