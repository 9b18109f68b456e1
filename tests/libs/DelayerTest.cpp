#include "libs/Delayer.h"

#include <gtest/gtest.h>

namespace {

using libs::Delayer;

// Records which call ran at which update.
struct Log : rt::Object {
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
    rt::Fn<void()> mark(rt::String what) {
        auto* self = this;
        return [self, what] { self->lines->push(what); };
    }
    std::string text() const { return rt::join(lines, u" ").toStdString(); }
};

TEST(libs_Delayer, CallsRunByDueFrameAndTiesInOrderOfAddition) {
    Delayer* d = new Delayer(60);
    Log* log = new Log();
    d->addF(u"a", log->mark(u"a5"), 5);
    d->addF(u"b", log->mark(u"b2"), 2);
    d->addF(rt::String(), log->mark(u"c5"), 5);
    d->addF(u"d", log->mark(u"d0"), 0);
    d->addMs(u"e", log->mark(u"e5"), 5000.0 / 60);
    d->addF(u"f", log->mark(u"f2"), 2);
    for (int i = 0; i < 6; i++) d->update(1);
    EXPECT_EQ(log->text(), "d0 b2 f2 a5 c5 e5");
}

TEST(libs_Delayer, DueTestUsesNowBeforeItAdvances) {
    struct Case {
        const char* name;
        void (*add)(Delayer*, rt::Fn<void()>);
        int runsOnUpdate;
    };
    Case cases[] = {
        {"addF 0", [](Delayer* d, rt::Fn<void()> f) { d->addF(rt::String(), f, 0); }, 1},
        {"addF 1", [](Delayer* d, rt::Fn<void()> f) { d->addF(rt::String(), f, 1); }, 2},
        {"addS 1", [](Delayer* d, rt::Fn<void()> f) { d->addS(rt::String(), f, 1); }, 61},
        {"addMs 500", [](Delayer* d, rt::Fn<void()> f) { d->addMs(rt::String(), f, 500); }, 31},
        {"addF 0.5", [](Delayer* d, rt::Fn<void()> f) { d->addF(rt::String(), f, 0.5); }, 2},
    };
    for (const Case& c : cases) {
        Delayer* d = new Delayer(60);
        int ranAt = 0, update = 0;
        c.add(d, [&] { ranAt = update; });
        for (update = 1; update <= 100 && ranAt == 0; update++) d->update(1);
        EXPECT_EQ(ranAt, c.runsOnUpdate) << c.name;
    }
}

TEST(libs_Delayer, CallAddedByACallbackRunsInTheSameUpdateWhenDue) {
    Delayer* d = new Delayer(60);
    Log* log = new Log();
    d->addF(rt::String(), [d, log] {
        log->lines->push(u"first");
        d->addF(rt::String(), log->mark(u"due"), -1);
        d->addF(rt::String(), log->mark(u"now"), 0);  // `now` has not advanced yet: due at once
        d->addF(rt::String(), log->mark(u"later"), 1);
    }, 0);
    d->update(1);
    EXPECT_EQ(log->text(), "first due now");
    d->update(1);
    EXPECT_EQ(log->text(), "first due now later");
}

TEST(libs_Delayer, ModifyDelayMovesEveryCall) {
    Delayer* d = new Delayer(60);
    Log* log = new Log();
    d->addF(u"x", log->mark(u"x"), 10);
    d->addF(u"y", log->mark(u"y"), 3);
    d->update(1);
    d->modifyDelayF(-5);
    EXPECT_DOUBLE_EQ(d->getNextDelayF(u"x"), 4);
    d->update(1);  // y is overdue now
    EXPECT_EQ(log->text(), "y");
    d->modifyDelayF(2);
    EXPECT_DOUBLE_EQ(d->getNextDelayF(), 5);
}

TEST(libs_Delayer, IdsFindAndCancelCallsAndNullMeansWithoutId) {
    Delayer* d = new Delayer(60);
    Log* log = new Log();
    d->addF(u"slowMo", log->mark(u"s1"), 4);
    d->addF(rt::String(), log->mark(u"anon"), 2);
    d->addF(u"slowMo", log->mark(u"s2"), 6);
    d->addF(u"", log->mark(u"empty"), 8);
    EXPECT_TRUE(d->hasId(u"slowMo"));
    EXPECT_TRUE(d->hasId(rt::String()));
    EXPECT_FALSE(d->hasId(u"other"));
    EXPECT_DOUBLE_EQ(d->getNextDelayF(u"slowMo"), 4);
    EXPECT_DOUBLE_EQ(d->getNextDelayF(u""), 8);
    EXPECT_DOUBLE_EQ(d->getNextDelayF(), 2);
    EXPECT_DOUBLE_EQ(d->getNextDelayF(u"other"), -1);
    d->cancelById(rt::String());
    EXPECT_FALSE(d->hasId(rt::String()));
    EXPECT_TRUE(d->hasId(u""));
    d->cancelById(u"slowMo");
    EXPECT_EQ(d->delays->length(), 1);
    d->cancelEverything();
    EXPECT_DOUBLE_EQ(d->getNextDelayF(), -1);
    for (int i = 0; i < 10; i++) d->update(1);
    EXPECT_EQ(log->lines->length(), 0);
}

TEST(libs_Delayer, DestroyedByItsOwnCallbackStopsTheUpdate) {
    Delayer* d = new Delayer(60);
    Log* log = new Log();
    d->addF(rt::String(), [d, log] {
        log->lines->push(u"a");
        d->destroy();
    }, 0);
    d->addF(rt::String(), log->mark(u"b"), 0);
    d->update(1);
    EXPECT_EQ(log->text(), "a");
    EXPECT_EQ(d->delays, nullptr);
    EXPECT_DOUBLE_EQ(d->now, 0);
}

}  // namespace
