#include "achievements/EAchievement.h"

#include <gtest/gtest.h>

#include "binser/Codec.h"
#include "binser/EnumSer.h"
#include "binser/Serializer.h"
#include "rt/Error.h"

using achievements::EAchievement;

TEST(achievements_EAchievement, NamesAndPositionsAreTheSavedOnes) {
    // Fails naming the first difference when the cases are not the saved ones in saved order.
    EXPECT_NO_THROW(binser::EnumSer::forDecl(vvEnumDecl(EAchievement{})));
    struct Case {
        rt::Int index;
        const char* name;
    };
    for (Case c : {Case{0, "BIOME_REACHED_COURTYARD"}, Case{52, "BIOME_REACHED_BEHOLDERPIT"},
                   Case{53, "EXPLO_GETBOSSRUNE_FIFTH"}, Case{107, "FEAT_DEBT"}, Case{121, "FEAT_BIBLE_MULTI_HIT"}}) {
        EAchievement a = *achievements::fromIndex(c.index);
        EXPECT_EQ(achievements::nameOf(a).toStdString(), c.name);
        EXPECT_EQ(achievements::fromName(rt::String::fromUtf8(c.name)), a);
    }
    EXPECT_EQ(achievements::fromIndex(-1), std::nullopt);
    EXPECT_EQ(achievements::fromIndex(achievements::ACHIEVEMENT_COUNT), std::nullopt);
}

TEST(achievements_EAchievement, OnlyExactNamesAreFound) {
    for (const char* text : {"feat_debt", "FEAT_DEBT ", "", "FEAT"})
        EXPECT_EQ(achievements::fromName(rt::String::fromUtf8(text)), std::nullopt) << text;
    EXPECT_EQ(achievements::fromName(rt::String()), std::nullopt);
}

TEST(achievements_EAchievement, AListOfEarnedAchievementsSavesByPosition) {
    auto* earned = rt::Array<EAchievement>::of({EAchievement::BIOME_REACHED_COURTYARD, EAchievement::FEAT_BIBLE_MULTI_HIT});
    auto* s = new binser::Serializer();
    s->begin();
    binser::Codec<rt::Array<EAchievement>*>::write(s, earned);
    rt::Bytes* bytes = s->end();
    // The length, then each achievement as its position + 1.
    ASSERT_EQ(bytes->length(), 3);
    EXPECT_EQ(bytes->get(1), 1);
    EXPECT_EQ(bytes->get(2), 122);

    s = new binser::Serializer();
    s->setInput(bytes, 0);
    rt::Array<EAchievement>* back = nullptr;
    binser::Codec<rt::Array<EAchievement>*>::read(s, back);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->length(), 2);
    EXPECT_EQ((*back)[1], EAchievement::FEAT_BIBLE_MULTI_HIT);

    // A position past the last achievement is a damaged save.
    bytes->set(2, 123);
    s = new binser::Serializer();
    s->setInput(bytes, 0);
    EXPECT_THROW(binser::Codec<rt::Array<EAchievement>*>::read(s, back), rt::Error);
}
