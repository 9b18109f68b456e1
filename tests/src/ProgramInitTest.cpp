#include "ProgramInit.h"

#include <gtest/gtest.h>

#include "MetaProgress.h"
#include "binser/ClassInfo.h"
#include "binser/EnumSer.h"
#include "binser/SavedClasses.h"
#include "binser/Serializer.h"
#include "gcore/Timer.h"
#include "pl/RenderScaler.h"
#include "pl/TouchController.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "src/SaveDirFixture.h"
#include "tool/File.h"
#include "tool/LogUtils.h"

namespace {

class ProgramInitStatics : public fixture::SaveDir {
protected:
    void SetUp() override {
        startLog = false;
        SaveDir::SetUp();
    }
};

}  // namespace

TEST_F(ProgramInitStatics, ThePlayersFoldersFollowTheDocumentsFolder) {
    tool::File::PATH = rt::String();
    tool::LogUtils::logDir = rt::String();
    pl::RenderScaler::scale = 0.5;
    pl::TouchController::lastKnownControllerCount = 3;
    pl::TouchController::wasEnabled = true;
    rt::Clock::setManual(42);
    ProgramInit::initStatics();
    EXPECT_EQ(tool::File::PATH, docs + u"/save");
    EXPECT_EQ(tool::LogUtils::logDir, docs + u"/logs/");
    EXPECT_EQ(pl::RenderScaler::scale, 1);
    // No controller is plugged in when the program starts here.
    EXPECT_EQ(pl::TouchController::lastKnownControllerCount, 0);
    EXPECT_FALSE(pl::TouchController::wasEnabled.has_value());
    EXPECT_EQ(gcore::Timer::lastTimeStamp, 42);
    EXPECT_EQ(gcore::Timer::dt, 1 / 60.0);
    // The log starts in the folder just named.
    tool::LogUtils::init();
    tool::LogUtils::logWarning(u"started");
    tool::LogUtils::saveLogs();
    EXPECT_NE(read(tool::LogUtils::logDir + tool::LogUtils::logFile).find("started"), std::string::npos);
    rt::Clock::setReal();
}

TEST(ProgramInit, RegistersTheSavedClassesInTableOrderOnce) {
    binser::Serializer::resetRegistry();
    ProgramInit::registerTypes();
    ASSERT_EQ(binser::Serializer::CLASSES->length(), binser::SavedClasses::COUNT);
    EXPECT_EQ((*binser::Serializer::CLASSES)[0]->name(), rt::String(u"CustomGameData"));
    EXPECT_EQ(binser::Serializer::CLASSES->last()->name(), rt::String(u"tool.mv.MvFly"));
    EXPECT_EQ(MetaProgress::__class.clid, 7);
    // The first serialiser closes the list: a second start-up could not register again.
    binser::Serializer::initClassIDS();
    EXPECT_THROW(ProgramInit::registerTypes(), rt::Error);
    EXPECT_EQ(binser::Serializer::CLASSES->length(), binser::SavedClasses::COUNT);
}

TEST(ProgramInit, ClassesAreFoundByTheirDottedNames) {
    binser::Serializer::resetRegistry();
    ProgramInit::registerTypes();
    binser::Serializer::initClassIDS();
    struct Case {
        const char16_t* name;
        bool known;
        bool creatable;
    };
    const Case cases[] = {
        {u"MetaProgress", true, true},    // built in this program
        {u"en.mob.boss.Queen", true, false},  // known by name only
        {u"en.mob.NoSuchMob", false, false},
        {u"", false, false},
        {u"metaprogress", false, false},  // names are exact
    };
    for (const Case& c : cases) {
        rt::String name = rt::String::fromUnits(c.name);
        binser::ClassInfo* cl = ProgramInit::resolveClass(name);
        EXPECT_EQ(cl != nullptr, c.known) << name.utf8();
        if (cl) {
            EXPECT_EQ(cl->name(), name);
        }
        binser::Serializable* made = ProgramInit::createInstance(name);
        EXPECT_EQ(made != nullptr, c.creatable) << name.utf8();
    }
    EXPECT_NE(dynamic_cast<MetaProgress*>(ProgramInit::createInstance(u"MetaProgress")), nullptr);
    EXPECT_EQ(ProgramInit::resolveClass(rt::String()), nullptr);
    EXPECT_EQ(ProgramInit::resolveEnum(u"NoSuchEnum"), nullptr);
    ASSERT_FALSE(binser::EnumSer::all()->isEmpty());
    binser::EnumSer* first = (*binser::EnumSer::all())[0];
    EXPECT_EQ(ProgramInit::resolveEnum(first->enumName), first);
}
