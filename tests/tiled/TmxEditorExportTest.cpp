// The sample room maps open in the map editor itself: each is exported with the editor's command
// line (the editor reads it and writes it again in its own XML form), and the export reads back
// through the room map reader to the same room. The editor is large and not installed by
// scripts/setup; without it the test is skipped and says so.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rt/File.h"
#include "tiled/TmxCompare.h"
#include "tiled/TmxXmlParser.h"

namespace {

std::string onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// Runs a command; "" when it succeeds, else what it printed.
std::string run(const std::string& cmd) {
    std::FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return "could not run: " + cmd;
    std::string report;
    char buf[512];
    while (std::size_t got = std::fread(buf, 1, sizeof buf, p)) report.append(buf, got);
    int status = pclose(p);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : report.empty() ? "failed: " + cmd : report;
}

}  // namespace

TEST(tiled_TmxEditorExport, EverySampleRoomReadsBackFromTheEditorsExport) {
    std::string editor = onPath("tiled");
    if (editor.empty()) GTEST_SKIP() << "the map editor (Debian package tiled) is not installed: the sample rooms were not exported";

    rt::String content = rt::String::fromUtf8(VV_SOURCE_DIR) + u"/content/tiled";
    // The export goes to a copy of the sources' layout, so the tile sheets' relative paths hold.
    std::string out = testing::TempDir() + "vv_tiled_export_" + std::to_string(getpid());
    rt::File::createDirectory(rt::String::fromUtf8(out + "/tmx"));
    ASSERT_EQ(symlink((content + u"/tiles").toStdString().c_str(), (out + "/tiles").c_str()), 0);

    int rooms = 0;
    for (const rt::String& group : *rt::File::readDirectory(content + u"/tmx")) {
        rt::String groupDir = content + u"/tmx/" + group;
        if (!rt::File::isDirectory(groupDir)) continue;
        rt::File::createDirectory(rt::String::fromUtf8(out + "/tmx/") + group);
        for (const rt::String& name : *rt::File::readDirectory(groupDir)) {
            if (!name.endsWith(u".tmx")) continue;
            rt::String rel = u"tiled/tmx/" + group + u"/" + name;
            std::string source = (groupDir + u"/" + name).toStdString();
            std::string exported = out + "/tmx/" + group.toStdString() + "/" + name.toStdString();
            std::string report = run("QT_QPA_PLATFORM=offscreen '" + editor + "' --export-map tmx '" + source + "' '" + exported + "'");
            ASSERT_EQ(report, "") << rel.toStdString();
            SCOPED_TRACE(rel.toStdString());
            tiled::Tmx* original = tiled::TmxXmlParser::parseTmx(rt::File::getBytes(groupDir + u"/" + name), rel, nullptr);
            tiled::Tmx* back = tiled::TmxXmlParser::parseTmx(rt::File::getBytes(rt::String::fromUtf8(exported)), rel, nullptr);
            tmxcompare::sameDocument(original, back);
            rooms++;
        }
    }
    EXPECT_GT(rooms, 0);
    run("rm -rf '" + out + "'");
}
