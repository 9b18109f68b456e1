// The sample room maps open in the map editor itself: each is exported with the editor's command
// line (the editor reads it and writes it again in its own XML form), and the export reads back
// through the room map reader to the same room. The editor is large and not installed by
// scripts/setup; without it the test is skipped and says so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "rt/File.h"
#include "support/OutsideTools.h"
#include "tiled/TmxCompare.h"
#include "tiled/TmxXmlParser.h"

using vvtest::onPath;
using vvtest::runCommand;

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
            std::string report = runCommand("QT_QPA_PLATFORM=offscreen '" + editor + "' --export-map tmx '" + source + "' '" + exported + "'");
            ASSERT_EQ(report, "") << rel.toStdString();
            SCOPED_TRACE(rel.toStdString());
            tiled::Tmx* original = tiled::TmxXmlParser::parseTmx(rt::File::getBytes(groupDir + u"/" + name), rel, nullptr);
            tiled::Tmx* back = tiled::TmxXmlParser::parseTmx(rt::File::getBytes(rt::String::fromUtf8(exported)), rel, nullptr);
            tmxcompare::sameDocument(original, back);
            rooms++;
        }
    }
    EXPECT_GT(rooms, 0);
    runCommand("rm -rf '" + out + "'");
}
