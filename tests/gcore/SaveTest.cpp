#include "gcore/Save.h"

#include <gtest/gtest.h>

#include "gcore/ResTestSupport.h"
#include "rt/File.h"

using namespace vvtest;
using gcore::Save;

namespace {

rt::Dyn sampleValue() {
    rt::Dyn r = rt::Dyn::record();
    r.setField(u"layoutIndex", rt::Dyn(3));
    r.setField(u"tag", rt::Dyn(u"has # inside"));
    return r;
}

}  // namespace

TEST(gcore_Save, CheckedTextsRoundTripAndTamperingIsCaught) {
    EXPECT_EQ(str(Save::savePath(u"LayoutData3")), "LayoutData3.sav");
    rt::String text = Save::saveData(sampleValue(), true);
    std::string t = str(text);
    ASSERT_GE(t.size(), 33u);
    EXPECT_EQ(t[t.size() - 33], '#');
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef", t.size() - 32), std::string::npos);
    EXPECT_EQ(str(Save::loadData(text, true).field(u"tag").asString()), "has # inside");

    std::string edited = t;
    edited[5] = edited[5] == 'y' ? 'z' : 'y';
    EXPECT_EQ(errorOf([&] { Save::loadData(rt::String::fromUtf8(edited), true); }), "Invalid CRC");
    std::string noHash = t;
    noHash.erase(t.size() - 33, 1);
    EXPECT_EQ(errorOf([&] { Save::loadData(rt::String::fromUtf8(noHash), true); }), "Missing CRC");
    // Saved without a check, read with one.
    EXPECT_EQ(errorOf([] { Save::loadData(Save::saveData(rt::Dyn(5), false), true); }), "Missing CRC");
    EXPECT_EQ(Save::loadData(Save::saveData(rt::Dyn(5), false), false).asInt(), 5);
}

TEST(gcore_Save, LoadNeverFailsAndSaveSkipsUnchangedFiles) {
    TempDir dir;
    rt::String name = dir.at("LayoutData0");
    EXPECT_EQ(Save::load(rt::Dyn(-1), name).asInt(), -1);
    EXPECT_TRUE(Save::load(rt::Dyn(), name).isNull());
    EXPECT_TRUE(Save::save(sampleValue(), name, true));
    EXPECT_FALSE(Save::save(sampleValue(), name, true));  // same text: no write
    EXPECT_EQ(Save::load(rt::Dyn(), name, true).field(u"layoutIndex").asInt(), 3);
    EXPECT_TRUE(rt::File::exists(dir.at("LayoutData0.sav")));
    // A damaged file gives the default back.
    rt::File::saveText(dir.at("LayoutData0.sav"), u"garbage");
    EXPECT_EQ(Save::load(rt::Dyn(7), name, true).asInt(), 7);
    EXPECT_EQ(Save::load(rt::Dyn(7), name, false).asInt(), 7);
}

TEST(gcore_Save, TheFileHooksCanBeReplaced) {
    auto* files = new rt::Map<rt::String, rt::String>();
    auto oldRead = Save::readSaveData;
    auto oldWrite = Save::writeSaveData;
    Save::readSaveData = [files](rt::String n) {
        if (!files->exists(n)) throw rt::Error(u"missing");
        return files->get(n);
    };
    Save::writeSaveData = [files](rt::String n, rt::String t) { files->set(n, t); };
    EXPECT_TRUE(Save::save(rt::Dyn(1), u"mem"));
    EXPECT_EQ(str(files->get(u"mem")), "i1");
    EXPECT_EQ(Save::load(rt::Dyn(), u"mem").asInt(), 1);
    Save::readSaveData = oldRead;
    Save::writeSaveData = oldWrite;
}
