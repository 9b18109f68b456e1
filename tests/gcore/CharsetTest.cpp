#include "gcore/Charset.h"

#include <gtest/gtest.h>

#include "g2d/FontChar.h"
#include "g2d/Tile.h"
#include "gcore/CJKCharset.h"
#include "gcore/JapaneseCharset.h"
#include "gcore/KoreanCharset.h"
#include "gcore/TraditionalChineseCharset.h"

namespace {

constexpr int IDEOGRAPH = 0x4E2D;  // 中
constexpr int HIRAGANA = 0x3042;   // あ
constexpr int SMALL_TSU = 0x3063;  // っ
constexpr int HANGUL = 0xD55C;     // 한
constexpr int FULL_STOP = 0x3002;  // 。
constexpr int LEFT_CORNER = 0x300C;  // 「
constexpr int FW_COMMA = 0xFF0C;   // ，

struct Break {
    const char* what;
    int prev, code;
    bool allowed;
};

void expectBreaks(gcore::Charset* set, std::initializer_list<Break> cases) {
    for (const Break& b : cases) EXPECT_EQ(set->isBreakChar(b.prev, b.code), b.allowed) << b.what;
}

}  // namespace

TEST(gcore_Charset, DefaultSetBreaksBeforeSpacesAndEastAsianCharacters) {
    gcore::Charset* set = gcore::Charset::getDefault();
    EXPECT_EQ(gcore::Charset::getDefault(), set);  // one shared set
    expectBreaks(set, {
                          {"space after a letter", 'a', ' ', true},
                          {"space at the start", -1, ' ', true},
                          {"space after a space", ' ', ' ', true},
                          {"letter after a space: the break is before the space", ' ', 'a', false},
                          {"letter after a letter", 'a', 'b', false},
                          {"ideograph after a letter", 'a', IDEOGRAPH, true},
                          {"kana", IDEOGRAPH, HIRAGANA, true},
                          {"ideographic space", 'a', 0x3000, true},
                          {"Hangul is neither ideograph nor kana", HANGUL, HANGUL, false},
                          {"closing stop after an ideograph: no rule against it here", IDEOGRAPH, FULL_STOP, false},
                      });
    EXPECT_TRUE(gcore::Charset::isCJK(0x4E00));
    EXPECT_TRUE(gcore::Charset::isCJK(0x9FFF));
    EXPECT_TRUE(gcore::Charset::isCJK(0x3040));
    EXPECT_TRUE(gcore::Charset::isCJK(0x30FF));
    EXPECT_FALSE(gcore::Charset::isCJK(0x3100));
    EXPECT_FALSE(gcore::Charset::isCJK(0xA000));
    EXPECT_TRUE(gcore::Charset::isSpace(0x3000));
    EXPECT_FALSE(gcore::Charset::isSpace(0x00A0));
}

TEST(gcore_Charset, JapaneseSetKeepsPunctuationOnItsSideOfTheBreak) {
    expectBreaks(gcore::JapaneseCharset::instance(),
                 {
                     {"between ideographs", IDEOGRAPH, IDEOGRAPH, true},
                     {"before the full stop even after an ideograph", IDEOGRAPH, FULL_STOP, false},
                     {"after the left corner bracket", LEFT_CORNER, IDEOGRAPH, false},
                     {"before the left corner bracket after a Latin letter", 'a', LEFT_CORNER, true},
                     {"before a small kana", IDEOGRAPH, SMALL_TSU, false},
                     {"before a kana after a kana", HIRAGANA, HIRAGANA, true},
                     {"a Latin letter after a kana", HIRAGANA, 'a', true},
                     {"a Latin letter after a Latin letter", 'a', 'b', false},
                     {"before a space", 'a', ' ', true},
                     {"before an exclamation mark", 'a', '!', false},
                 });
}

TEST(gcore_Charset, KoreanAndChineseSetsFollowTheirOwnTables) {
    expectBreaks(gcore::KoreanCharset::instance(),
                 {
                     {"Hangul after Hangul", HANGUL, HANGUL, false},
                     {"a space between words", HANGUL, ' ', true},
                     {"before an opening brace", HANGUL, '{', true},
                     {"before a closing parenthesis", ' ', ')', false},
                     {"after a won sign", 0xFFE6, IDEOGRAPH, false},
                 });
    expectBreaks(gcore::TraditionalChineseCharset::instance(),
                 {
                     {"between ideographs", IDEOGRAPH, IDEOGRAPH, true},
                     {"before a full-width comma", IDEOGRAPH, FW_COMMA, false},
                     {"before an en dash", IDEOGRAPH, 0x2013, false},
                     {"after a vertical opening bracket", 0xFE35, IDEOGRAPH, false},
                     {"a Latin letter after an ideograph", IDEOGRAPH, 'a', true},
                 });
    // The tables hold what they were given, unit for unit (the Chinese "may not open a line"
    // string names the ellipsis twice: 66 units, 65 characters).
    struct Sizes {
        gcore::CJKCharset* set;
        int before, after, always;
    };
    for (Sizes s : {Sizes{gcore::JapaneseCharset::instance(), 85, 22, 14}, Sizes{gcore::KoreanCharset::instance(), 36, 22, 14},
                    Sizes{gcore::TraditionalChineseCharset::instance(), 65, 28, 15}}) {
        EXPECT_EQ(s.set->noBreakBefore->size(), s.before);
        EXPECT_EQ(s.set->noBreakAfter->size(), s.after);
        EXPECT_EQ(s.set->isBreak->size(), s.always);
    }
    EXPECT_EQ(gcore::JapaneseCharset::instance(), gcore::JapaneseCharset::instance());
    // The East-Asian sets substitute like the default one.
    EXPECT_EQ(gcore::JapaneseCharset::instance()->map->get(0xFF21), 'A');
}

TEST(gcore_Charset, ReplacementChainsAreFollowedToTheirEnd) {
    auto* set = new gcore::Charset();
    auto* glyphs = new rt::Map<rt::Int, g2d::FontChar*>();
    auto* z = new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 1, 1), 1);
    glyphs->set('z', z);
    set->map->set(0x100, 0x101);
    set->map->set(0x101, 'z');
    EXPECT_EQ(set->resolveChar(0x100, glyphs), z);
    EXPECT_EQ(set->resolveChar(0x00E9, glyphs), nullptr);  // é -> e, and no "e"
    // A table extended into a loop ends without a glyph rather than hanging.
    set->map->set(0x200, 0x201);
    set->map->set(0x201, 0x200);
    EXPECT_EQ(set->resolveChar(0x200, glyphs), nullptr);
}
