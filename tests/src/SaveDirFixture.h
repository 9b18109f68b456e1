#pragma once
// A documents folder of the test's own (removed afterwards) with the save directory, the log
// folder and the local cloud under it; the wall clock pinned at 2024-05-17 14:03:27 UTC in the
// UTC zone; and the statics of the log, the file layer, the cloud, the options and the language
// back at their start-up values before and after each test (the language with no catalogues and
// a journal for its reports); a sound manager without an output device, no resources, no touch
// layouts, and no audio, game or root process. The log is started (init) unless a test says not.
#include <gtest/gtest.h>

#include <string>

#include "rt/String.h"

namespace fixture {

class SaveDir : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path under the documents folder.
    rt::String doc(const rt::String& relative) const { return docs + u"/" + relative; }
    // A path in the save directory.
    rt::String save(const rt::String& name) const { return docs + u"/save/" + name; }
    // The text of a file, "" when there is none.
    static std::string read(const rt::String& path);
    static void write(const rt::String& path, const std::string& text);
    // Makes the application's controller (what applying the options writes into).
    static void makeController();
    // Serves the sample pack the build made as the resources.
    static void usePack();

    // 2024-05-17 14:03:27 UTC.
    static constexpr double NOW_MS = 1715954607000.0;

    bool startLog = true;
    rt::String docs;

private:
    char root[64] = {};
    std::string savedTz;
    bool hadTz = false;
};

}  // namespace fixture
