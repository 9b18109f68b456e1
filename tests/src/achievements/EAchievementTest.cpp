#include "achievements/EAchievement.h"

#include <gtest/gtest.h>

#include "binser/EnumSer.h"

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
