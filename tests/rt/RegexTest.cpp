#include "rt/Regex.h"

#include <gc/gc.h>
#include <gtest/gtest.h>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/String.h"

namespace rt {
// Failures show the text, not the String's bytes.
static void PrintTo(const String& s, std::ostream* os) { *os << (s.isNull() ? "null" : "\"" + s.toStdString() + "\""); }
}  // namespace rt

namespace {

using rt::Int;
using rt::Regex;
using rt::String;

// A lone high surrogate: text the game never writes on purpose but may meet in cut strings.
String loneHigh() { return String::fromUnits(u"\xD800", 1); }

// How split's pieces read: joined with '|', so that [] , [""] and ["", ""] all differ by count.
String joinedPieces(rt::Array<String>* parts) { return rt::join(parts, u"|"); }

Int countPieces(const String& joined) {
    Int n = 1;
    for (Int i = 0; i < joined.length(); i++)
        if (joined.unitAt(i) == u'|') n++;
    return n;
}

void createManyUnreferenced(Int count) {
    for (Int i = 0; i < count; i++) Regex::create(u"(x+)y" + String::ofInt(i), u"g")->match(u"xxy1");
}

}  // namespace

TEST(rt_Regex, GroupsAndTheTextAroundTheMatch) {
    Regex* r = Regex::create(u"(\\w+)@(\\w+)\\.com", u"");
    EXPECT_EQ(r->groupCount(), 2);
    ASSERT_TRUE(r->match(u"mail bob@example.com now"));
    EXPECT_EQ(r->matched(0), String(u"bob@example.com"));
    EXPECT_EQ(r->matched(1), String(u"bob"));
    EXPECT_EQ(r->matched(2), String(u"example"));
    EXPECT_EQ(r->matchedLeft(), String(u"mail "));
    EXPECT_EQ(r->matchedRight(), String(u" now"));
    Int pos = -1, len = -1;
    r->matchedPos(pos, len);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(len, 15);

    // A group that takes no part is null, which differs from a group that matched nothing.
    Regex* alt = Regex::create(u"(a)|(b)(c?)", u"");
    ASSERT_TRUE(alt->match(u"b"));
    EXPECT_TRUE(alt->matched(1).isNull());
    EXPECT_EQ(alt->matched(2), String(u"b"));
    EXPECT_FALSE(alt->matched(3).isNull());
    EXPECT_EQ(alt->matched(3).length(), 0);
}

TEST(rt_Regex, ReadingAMissingMatchOrGroupThrows) {
    Regex* r = Regex::create(u"(a)", u"");
    EXPECT_THROW(r->matched(0), rt::Error);  // nothing matched yet
    ASSERT_TRUE(r->match(u"xa"));
    for (Int g : {-1, 2}) {
        try {
            r->matched(g);
            ADD_FAILURE() << "group " << g << " did not throw";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.kind(), rt::ErrorKind::OutOfRange) << g;
        }
    }
    // A failed match forgets the previous one instead of answering with stale text.
    EXPECT_FALSE(r->match(u"xyz"));
    EXPECT_THROW(r->matched(0), rt::Error);
    EXPECT_THROW(r->matchedLeft(), rt::Error);
    EXPECT_THROW(r->matchedRight(), rt::Error);
    EXPECT_THROW(r->matchedPos(), rt::Error);
}

TEST(rt_Regex, OptionsChangeWhatMatches) {
    struct Case {
        String pattern;
        String options;
        String subject;
        String found;  // null: no match
    };
    for (Case c : {
             Case{u"hello", u"", u"Say HELLO", String()},
             Case{u"hello", u"i", u"Say HELLO", u"HELLO"},
             Case{u"CAFÉ", u"i", u"un café", u"café"},  // caseless beyond ASCII
             Case{u"^b$", u"", u"a\nb\nc", String()},
             Case{u"^b$", u"m", u"a\nb\nc", u"b"},
             Case{u"c$", u"", u"a\nb\nc", u"c"},
             Case{u"a.b", u"", u"a\nb", String()},
             Case{u"a.b", u"s", u"a\nb", u"a\nb"},
             Case{u"a.b", u"gimsu", u"A\nB", u"A\nB"},
         }) {
        Regex* r = Regex::create(c.pattern, c.options);
        String label = c.pattern + u" /" + c.options;
        if (!c.found.isNull()) {
            ASSERT_TRUE(r->match(c.subject)) << label.utf8();
            EXPECT_EQ(r->matched(0), c.found) << label.utf8();
        } else {
            EXPECT_FALSE(r->match(c.subject)) << label.utf8();
        }
    }
    EXPECT_THROW(Regex::create(u"a", u"x"), rt::Error);
}

TEST(rt_Regex, BadPatternNamesTheFaultAndOffset) {
    struct Case {
        String pattern;
        String fault;
        String offset;
    };
    for (Case c : {Case{u"(a", u"missing closing parenthesis", u"at offset 2"},
                   Case{u"a{2,1}", u"out of order", u"at offset 5"}, Case{u"[b-a]", u"out of order", u"at offset 3"}}) {
        try {
            Regex::create(c.pattern, u"g");
            ADD_FAILURE() << c.pattern.utf8() << " compiled";
        } catch (const rt::Error& e) {
            EXPECT_TRUE(e.message().contains(c.fault)) << e.what();
            EXPECT_TRUE(e.message().contains(c.offset)) << e.what();
            EXPECT_TRUE(e.message().contains(c.pattern)) << e.what();
        }
    }
}

TEST(rt_Regex, ReplaceFirstOrEveryMatchWithGroups) {
    struct Case {
        String pattern;
        String options;
        String subject;
        String by;
        String result;
    };
    for (Case c : {
             Case{u"(\\w+) (\\w+)", u"g", u"one two three four", u"$2 $1", u"two one four three"},
             Case{u"(\\w+) (\\w+)", u"", u"one two three four", u"$2 $1", u"two one three four"},
             Case{u"o", u"", u"foo", u"0", u"f0o"},
             Case{u"o", u"g", u"foo", u"0", u"f00"},
             Case{u"z", u"g", u"foo", u"0", u"foo"},
             // an unset group is empty; $10 is group 1 then a zero
             Case{u"(a)|(b)", u"g", u"ab", u"[$1$2]", u"[a][b]"},
             Case{u"(\\d+)", u"g", u"7 apples", u"$10", u"70 apples"},
             // $$ is one dollar; $0, a missing group and a final $ stay as written
             Case{u"x", u"g", u"x", u"$$1 $0 $3 $", u"$1 $0 $3 $"},
             // empty matches step one character on, never looping and never cutting a pair
             Case{u"x*", u"g", u"abc", u"-", u"-a-b-c-"},
             Case{u"b*", u"g", u"abc", u"-", u"-a--c-"},
             Case{u"", u"g", u"a😀b", u"-", u"-a-😀-b-"},
             Case{u"", u"g", u"", u"-", u"-"},
             Case{u"^", u"gm", u"a\nb", u"> ", u"> a\n> b"},
         }) {
        Regex* r = Regex::create(c.pattern, c.options);
        EXPECT_EQ(r->replace(c.subject, c.by), c.result)
            << c.pattern.utf8() << " /" << c.options.utf8() << " on " << c.subject.utf8();
    }
}

TEST(rt_Regex, SplitAtFirstOrEveryMatch) {
    struct Case {
        String pattern;
        String options;
        String subject;
        String pieces;  // joined with '|'
    };
    for (Case c : {
             Case{u",", u"", u"a,b,c", u"a|b,c"},
             Case{u",", u"g", u"a,b,c", u"a|b|c"},
             Case{u",", u"g", u",a,,b,", u"|a||b|"},
             Case{u"\\s*;\\s*", u"g", u"a ; b;c", u"a|b|c"},
             Case{u"z", u"g", u"abc", u"abc"},
             Case{u"", u"g", u"", u""},
             // empty matches cut between characters only, and a pair stays whole
             Case{u"", u"g", u"abc", u"a|b|c"},
             Case{u"", u"", u"abc", u"a|bc"},
             Case{u"x*", u"g", u"abc", u"a|b|c"},
             Case{u",*", u"g", u"a,b", u"a|b"},
             Case{u"", u"g", u"é😀b", u"é|😀|b"},
         }) {
        rt::Array<String>* parts = Regex::create(c.pattern, c.options)->split(c.subject);
        String label = c.pattern + u" /" + c.options + u" on " + c.subject;
        EXPECT_EQ(joinedPieces(parts), c.pieces) << label.utf8();
        EXPECT_EQ(parts->length(), countPieces(c.pieces)) << label.utf8();
    }
}

TEST(rt_Regex, PositionsCountUtf16CodeUnits) {
    // é is one unit, the emoji two.
    Regex* r = Regex::create(u"b+", u"");
    ASSERT_TRUE(r->match(u"é😀bb!"));
    EXPECT_EQ(r->matchedPos().pos, 3);
    EXPECT_EQ(r->matchedPos().len, 2);
    EXPECT_EQ(r->matchedLeft(), String(u"é😀"));
    EXPECT_EQ(r->matchedRight(), String(u"!"));

    // A pair is one character to the pattern: a dot and a class take it whole.
    struct Case {
        String pattern;
        String subject;
        Int pos;
        Int len;
    };
    for (Case c : {Case{u"^.$", u"😀", 0, 2}, Case{u"[😀]+", u"x😀😀", 1, 4}, Case{u"a.c", u"xa😀c", 1, 4},
                   Case{u"\\S$", u"é😀", 1, 2}, Case{u"é+", u"cafééé", 3, 3}}) {
        Regex* e = Regex::create(c.pattern, u"");
        ASSERT_TRUE(e->match(c.subject)) << c.pattern.utf8();
        EXPECT_EQ(e->matchedPos().pos, c.pos) << c.pattern.utf8();
        EXPECT_EQ(e->matchedPos().len, c.len) << c.pattern.utf8();
    }
}

TEST(rt_Regex, LoneSurrogatesAreABarrierNotAnError) {
    String s = String(u"ab") + loneHigh() + u"cd";
    Regex* word = Regex::create(u"[a-z]+", u"g");
    ASSERT_TRUE(word->match(s));
    EXPECT_EQ(word->matched(0), String(u"ab"));
    EXPECT_FALSE(Regex::create(u"b.c", u"")->match(s));
    ASSERT_TRUE(word->matchSub(s, 2));
    EXPECT_EQ(word->matchedPos().pos, 3);

    String replaced = Regex::create(u"", u"g")->replace(s, u"-");
    EXPECT_EQ(replaced, String(u"-a-b-") + loneHigh() + u"-c-d-");
    EXPECT_EQ(joinedPieces(word->split(s)), String(u"|") + loneHigh() + u"|");
}

TEST(rt_Regex, MatchSubSearchesAWindowButReportsWholeTextPositions) {
    String s = u"a1b22c333";
    Regex* digits = Regex::create(u"\\d+", u"");
    ASSERT_TRUE(digits->matchSub(s, 2));
    EXPECT_EQ(digits->matched(0), String(u"22"));
    EXPECT_EQ(digits->matchedPos().pos, 3);
    EXPECT_EQ(digits->matchedLeft(), String(u"a1b"));
    EXPECT_EQ(digits->matchedRight(), String(u"c333"));

    // The window's end hides what follows it.
    ASSERT_TRUE(digits->matchSub(s, 2, 2));
    EXPECT_EQ(digits->matched(0), String(u"2"));
    EXPECT_EQ(digits->matchedRight(), String(u"2c333"));
    EXPECT_FALSE(digits->matchSub(s, 5, 1));
    ASSERT_TRUE(digits->matchSub(s, 6, 100));
    EXPECT_EQ(digits->matched(0), String(u"333"));

    // The window's start is not the start of the text, and what lies before it is still seen.
    EXPECT_FALSE(Regex::create(u"^b", u"")->matchSub(s, 2));
    EXPECT_TRUE(Regex::create(u"(?<=1)b", u"")->matchSub(s, 2));
    EXPECT_FALSE(digits->matchSub(s, 9));
    EXPECT_THROW(digits->matchSub(s, 10), rt::Error);
    EXPECT_THROW(digits->matchSub(s, -1), rt::Error);
}

TEST(rt_Regex, MapReplacesThroughACallbackThatSeesEachMatch) {
    Regex* r = Regex::create(u"(\\d+)", u"g");
    String s = u"a1b22c";
    String trail = String::empty();
    String out = r->map(s, [&trail](Regex* m) {
        trail += String::ofInt(m->matchedPos().pos) + u":" + m->matchedLeft() + u"/" + m->matchedRight() + u" ";
        return String(u"<") + m->matched(1) + u">";
    });
    EXPECT_EQ(out, String(u"a<1>b<22>c"));
    EXPECT_EQ(trail, String(u"1:a/b22c 3:a1b/c "));
    EXPECT_EQ(r->matched(0), String(u"22"));  // the last match handed to the callback

    // Not global: only the first match goes through the callback.
    Regex* first = Regex::create(u"\\d+", u"");
    EXPECT_EQ(first->map(s, [](Regex* m) { return m->matched(0) + m->matched(0); }), String(u"a11b22c"));

    // The callback may match with the same Regex: the walk keeps its own place.
    Regex* self = Regex::create(u"\\w", u"g");
    EXPECT_EQ(self->map(u"ab", [](Regex* m) {
        String c = m->matched(0);
        m->match(u"zzz");
        return c + c;
    }),
              String(u"aabb"));

    // An error in the callback stops the walk and reaches the caller.
    EXPECT_THROW(r->map(s, [](Regex*) -> String { throw rt::Error(u"stop"); }), rt::Error);
}

TEST(rt_Regex, ReplaceAndSplitKeepTheRememberedMatch) {
    Regex* r = Regex::create(u"o+", u"g");
    ASSERT_TRUE(r->match(u"foo"));
    r->replace(u"boo moo", u"0");
    r->split(u"boo moo");
    EXPECT_EQ(r->matched(0), String(u"oo"));
    EXPECT_EQ(r->matchedLeft(), String(u"f"));
}

TEST(rt_Regex, EscapedTextMatchesItself) {
    EXPECT_EQ(Regex::escape(u"1+1=2?"), String(u"1\\+1=2\\?"));
    for (String text : {String(u"a.b*c(d)[e]{f}"), String(u"\\^$|?+"), String(u"plain é😀")}) {
        Regex* r = Regex::create(Regex::escape(text), u"");
        String subject = String(u"xx") + text + u"yy";
        ASSERT_TRUE(r->match(subject)) << text.utf8();
        EXPECT_EQ(r->matchedPos().pos, 2) << text.utf8();
        EXPECT_EQ(r->matched(0), text) << text.utf8();
        EXPECT_FALSE(r->match(u"xx")) << text.utf8();
    }
}

TEST(rt_Regex, DeepBacktrackingBeyondTheJitStackStillMatches) {
    String s = String(u"a");
    while (s.length() < 200000) s = s + s;
    Regex* r = Regex::create(u"^(a|b)*c$", u"");
    EXPECT_TRUE(r->match(s + u"c"));
    EXPECT_EQ(r->matched(1), String(u"a"));
}

TEST(rt_Regex, CollectedRegexesReleaseTheirCompiledPattern) {
    rt::collect();
    GC_invoke_finalizers();
    Int before = Regex::liveCount();
    createManyUnreferenced(2000);
    EXPECT_GE(Regex::liveCount(), before);
    rt::collect();
    GC_invoke_finalizers();
    // The collector is conservative: a stray word may keep a few alive, never most of them.
    EXPECT_LT(Regex::liveCount(), before + 200);
}
