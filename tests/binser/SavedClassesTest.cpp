#include "binser/SavedClasses.h"

#include <gtest/gtest.h>

#include "TestClasses.h"
#include "binser/ClassInfo.h"
#include "binser/Schema.h"
#include "binser/Serializer.h"
#include "rt/Error.h"

using binser::ClassInfo;
using binser::SavedClasses;
using binser::Serializer;

namespace {

// Descriptors of an entity class chain, the way the game's classes declare theirs.
ClassInfo entityInfo("Entity", nullptr, nullptr, nullptr);
ClassInfo mobInfo("en::Mob", nullptr, &entityInfo, nullptr);
ClassInfo batInfo("en::mob::Bat", nullptr, &mobInfo, nullptr);
ClassInfo batDasherInfo("en::mob::BatDasher", nullptr, &batInfo, nullptr);

void registerGame() {
    Serializer::resetRegistry();
    SavedClasses::registerAll();
    Serializer::initClassIDS();
}

}  // namespace

TEST(binser_SavedClasses, RegistersEveryClassAtItsIndex) {
    registerGame();
    ASSERT_EQ(SavedClasses::COUNT, 710);
    ASSERT_EQ(Serializer::CLASSES->length(), 710);
    struct Case {
        rt::Int index;
        const char16_t* name;
    };
    for (const Case& c : {Case{0, u"CustomGameData"}, Case{1, u"Entity"}, Case{7, u"MetaProgress"}, Case{49, u"en.Mob"},
                          Case{440, u"en.mob.BatDasher"}, Case{592, u"binser.Schema"}, Case{665, u"tool._Cooldown.CdInst"},
                          Case{709, u"tool.mv.MvFly"}}) {
        EXPECT_EQ((*Serializer::CLASSES)[c.index]->name(), rt::String::fromUnits(c.name)) << c.index;
        EXPECT_EQ(Serializer::classByName(rt::String::fromUnits(c.name))->clid, c.index);
    }
    // Classes this build implements are registered with their own descriptor.
    EXPECT_EQ(binser::Schema::__class.clid, 592);
    EXPECT_EQ((*Serializer::CLASSES)[440], &batDasherInfo);
    EXPECT_TRUE((*Serializer::CLASSES)[0]->isPlaceholder());
    auto* names = new rt::Map<rt::String, bool>();
    for (ClassInfo* c : *Serializer::CLASSES) names->set(c->name(), true);
    EXPECT_EQ(names->size(), 710);
}

TEST(binser_SavedClasses, FinalClassesHaveNoIdAndTheOthersDistinctOnes) {
    registerGame();
    rt::Int finals = 0;
    auto* ids = new rt::Map<rt::Int, bool>();
    for (rt::Int i = 0; i < 710; i++) {
        rt::Int id = (*Serializer::CLIDS)[i];
        EXPECT_EQ(Serializer::isClassFinal(i), id == 0);
        EXPECT_EQ(id == 0, SavedClasses::ENTRIES[i].isFinal) << i;
        if (id == 0) {
            finals++;
            continue;
        }
        EXPECT_EQ(id, ClassInfo::nameId((*Serializer::CLASSES)[i]->name()));
        EXPECT_EQ((*Serializer::CL_BYID)[id], (*Serializer::CLASSES)[i]);
        ids->set(id, true);
    }
    EXPECT_EQ(finals, 48);
    EXPECT_EQ(ids->size(), 662);
    for (const char16_t* name : {u"CustomGameData", u"User", u"binser.Schema", u"tool.InventItem", u"tool.hero.HeroActiveSkill"})
        EXPECT_TRUE(Serializer::isClassFinal(Serializer::classByName(rt::String::fromUnits(name))->clid)) << rt::String::fromUnits(name).toStdString();
    EXPECT_TRUE(Serializer::isClassFinal(710));
    EXPECT_TRUE(Serializer::isClassFinal(-1));
}

TEST(binser_SavedClasses, ClassIdsComeFromTheDottedName) {
    EXPECT_EQ(ClassInfo::nameId(u"Entity"), 38538);
    EXPECT_EQ(ClassInfo::nameId(u"en.Mob"), 32068);
    // An entity class's ids: its own, then each ancestor's up to Entity.
    rt::Array<rt::Int>* chain = batDasherInfo.idChain(&entityInfo);
    ASSERT_EQ(chain->length(), 4);
    EXPECT_EQ((*chain)[0], 34212);
    EXPECT_EQ((*chain)[1], 7586);
    EXPECT_EQ((*chain)[2], 32068);
    EXPECT_EQ((*chain)[3], 38538);
    EXPECT_EQ(mobInfo.idChain(&entityInfo)->length(), 2);
    EXPECT_EQ(entityInfo.idChain(&entityInfo)->length(), 1);
    EXPECT_EQ(batDasherInfo.name(), rt::String(u"en.mob.BatDasher"));
}

TEST(binser_SavedClasses, TheRegistryClosesWithTheFirstSerialiser) {
    Serializer::resetRegistry();
    Serializer::registerClass(&binser::Schema::__class);
    new Serializer();
    ASSERT_NE(Serializer::CLIDS, nullptr);
    try {
        Serializer::registerClass(&bintest::Point::__class);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Too late to register class");
    }
    EXPECT_EQ(Serializer::CLASSES->length(), 1);
    EXPECT_EQ(bintest::Point::__class.clid, -1);
}

TEST(binser_SavedClasses, RefusesConflictingIdsAndATableThatDisagreesWithTheCode) {
    // "t.amD" and "t.eaa" share the id 20317.
    ASSERT_EQ(ClassInfo::nameId(u"t.amD"), ClassInfo::nameId(u"t.eaa"));
    Serializer::resetRegistry();
    Serializer::registerClass(ClassInfo::placeholder(u"t.amD", false));
    Serializer::registerClass(ClassInfo::placeholder(u"t.eaa", false));
    try {
        Serializer::initClassIDS();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Conflicting CLID between t.amD and t.eaa");
    }
    EXPECT_NE(Serializer::CLIDS, nullptr);

    Serializer::resetRegistry();
    Serializer::registerClass(&mobInfo);
    Serializer::registerClass(&batInfo);
    batInfo.finalHint = 1;
    try {
        Serializer::initClassIDS();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Class en.mob.Bat is final in the class table but has a saved relative");
    }
    batInfo.finalHint = -1;
}
