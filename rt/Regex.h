#pragma once
// A compiled regular expression with the state of its last match, as the game's code uses them:
// match a text, then read the groups and what lies left and right of the match; replace, split
// and map over a text.
//
// Text is UTF-16 and every position and length is in code units, like rt::String. Patterns are
// always compiled in UTF mode, so a surrogate pair is one character (`.` takes an emoji whole,
// and caseless matching folds non-ASCII letters such as é/É). A lone surrogate in a subject is
// tolerated rather than refused: nothing in a pattern matches it, and no match spans it; the
// text on either side still matches normally. \w, \d and \b stay ASCII, so that patterns such
// as [A-Za-z0-9_] and \w agree.
//
// Options, one letter each: "i" caseless, "g" global (replace, split and map act on every match
// instead of the first), "m" multiline (^ and $ at line feeds), "s" dot matches line feeds too,
// "u" accepted for UTF (always on). Any other letter is refused.
//
// Empty matches in global mode: after an empty match the next search starts one character
// further on (two code units over a surrogate pair), so "abc" with pattern "x*" replaced by "-"
// gives "-a-b-c-". split never cuts at an empty match at the start of the piece being cut nor at
// the end of the text: "abc" split on an empty pattern gives ["a", "b", "c"] (global) or
// ["a", "bc"] (not global). The pieces and the matched separators always join back to the text.
//
// The compiled pattern lives in memory the collector does not own; it is freed when the Regex
// is collected (a finalizer), so a Regex needs no dispose. Not safe to use from two threads at
// once: the last match is state of the object.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

struct pcre2_real_code_16;

namespace rt {

class Regex : public Object {
public:
    // Where the last match lies in its subject, in code units.
    struct Pos {
        Int pos = 0;
        Int len = 0;
    };

    // -- making --
    // Throws rt::Error naming the fault and its offset in the pattern for a bad pattern or an
    // unknown option letter.
    static Regex* create(String pattern, String options = String::empty());
    // The text with every character that has a meaning in a pattern escaped, so that it
    // matches itself.
    static String escape(String s);

    // -- matching: each call replaces the remembered match --
    // Searches s from its start.
    bool match(String s);
    // Searches s from pos, seeing only the text up to pos + len (to the end when len < 0);
    // what lies before pos still counts for lookbehind. Positions stay those of the whole s.
    // Throws when pos lies outside s; len is cut to the end of s.
    bool matchSub(String s, Int pos, Int len = -1);

    // -- the last match --
    // Group 0 is the whole match. A group that took no part in the match gives a null String.
    // Throws when there is no match or the group does not exist.
    String matched(Int group);
    // The subject before and after the match.
    String matchedLeft();
    String matchedRight();
    Pos matchedPos();
    void matchedPos(Int& pos, Int& len);
    // Number of capturing groups in the pattern (group 0 not counted).
    Int groupCount() const { return groups; }

    // -- whole-text operations: global acts on every match, otherwise on the first --
    // split and replace leave the remembered match as it was; map leaves the last one it
    // handed to f.
    Array<String>* split(String s);
    // In `by`, $1..$9 stand for a group's text (empty when it took no part), $$ for a single $;
    // any other $ is kept as it is, as is $n for a group the pattern does not have.
    String replace(String s, String by);
    // Each match is replaced by what f returns; inside f this Regex holds that match (matched,
    // matchedPos, matchedLeft and matchedRight read it against the whole s).
    String map(String s, Fn<String(Regex*)> f);

    // Compiled patterns not yet freed, for leak checks.
    static Int liveCount();

private:
    Regex() = default;
    // Makes the match found in s (offsets in ov) the remembered one.
    void remember(const String& s, const Int* ov);
    void requireMatch() const;

    pcre2_real_code_16* code = nullptr;  // owned; freed by the finalizer
    bool global = false;
    Int groups = 0;
    String subject;          // the text of the last match
    bool hasMatch = false;
    Int* ovector = nullptr;  // 2 * (groups + 1) code-unit offsets, -1 for an unset group
};

}  // namespace rt
