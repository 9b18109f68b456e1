#include "rt/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <gc/gc.h>
#include <pcre2.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/Gc.h"

namespace rt {

static_assert(sizeof(PCRE2_UCHAR16) == sizeof(char16_t));

namespace {

std::atomic<Int> liveCodes{0};

PCRE2_SPTR16 unitsOf(const String& s) { return reinterpret_cast<PCRE2_SPTR16>(s.data()); }

String pcreMessage(int code) {
    PCRE2_UCHAR16 buf[256];
    int n = pcre2_get_error_message(code, buf, sizeof(buf) / sizeof(buf[0]));
    if (n < 0) return String(u"error ") + String::ofInt(code);
    return String::fromUnits(reinterpret_cast<const char16_t*>(buf), n);
}

// Runs when the collector frees a Regex: the compiled pattern is the only thing it owns outside
// the collected heap, and it points at nothing collected.
void freeCode(void*, void* code) {
    pcre2_code_free(static_cast<pcre2_code*>(code));
    liveCodes--;
}

// Match data for one operation, released when the operation ends or throws (map's callback may).
class MatchData {
public:
    explicit MatchData(const pcre2_code* code) : md(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (!md) throw std::bad_alloc();
    }
    ~MatchData() { pcre2_match_data_free(md); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* get() const { return md; }

private:
    pcre2_match_data* md = nullptr;
};

// Searches code units [0, end) of s from start. On a match fills out with 2 * (groups + 1)
// offsets (-1 for an unset group); on no match leaves out alone.
bool search(const pcre2_code* code, const MatchData& md, const String& s, Int start, Int end, Int groups, Int* out) {
    int rc = pcre2_match(code, unitsOf(s), static_cast<PCRE2_SIZE>(end), static_cast<PCRE2_SIZE>(start), 0, md.get(),
                         nullptr);
    // The JIT runs on a small fixed stack; the interpreter keeps its backtracking on the heap
    // and can finish what the JIT could not.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match(code, unitsOf(s), static_cast<PCRE2_SIZE>(end), static_cast<PCRE2_SIZE>(start), PCRE2_NO_JIT,
                         md.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc < 0) throw Error(String(u"Regex match failed: ") + pcreMessage(rc));
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
    for (Int i = 0; i < 2 * (groups + 1); i++) out[i] = (i < 2 * rc && ov[i] != PCRE2_UNSET) ? static_cast<Int>(ov[i]) : -1;
    return true;
}

// Where a search resumes after an empty match at `at`: one character on, so a surrogate pair
// is never split.
Int stepOver(const String& s, Int at) {
    if (at + 1 < s.length()) {
        char16_t hi = s.unitAt(at);
        char16_t lo = s.unitAt(at + 1);
        if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) return at + 2;
    }
    return at + 1;
}

// Calls onMatch(offsets) for the first match of s, or for every match when global.
template <class F>
void eachMatch(const pcre2_code* code, bool global, Int groups, const String& s, F onMatch) {
    MatchData md(code);
    std::vector<Int> ov(static_cast<std::size_t>(2 * (groups + 1)));
    Int n = s.length();
    Int start = 0;
    while (start <= n && search(code, md, s, start, n, groups, ov.data())) {
        onMatch(ov.data());
        if (!global) break;
        start = ov[1] > ov[0] ? ov[1] : stepOver(s, ov[1]);
    }
}

void append(std::u16string& out, const String& s, Int from, Int to) {
    if (to > from) out.append(s.data() + from, static_cast<std::size_t>(to - from));
}

// Appends `by` with $1..$9 replaced by the groups of the match at ov and $$ by $.
void appendReplacement(std::u16string& out, const String& s, const String& by, const Int* ov, Int groups) {
    Int n = by.length();
    for (Int i = 0; i < n; i++) {
        char16_t c = by.unitAt(i);
        if (c == u'$' && i + 1 < n) {
            char16_t d = by.unitAt(i + 1);
            if (d == u'$') {
                out.push_back(u'$');
                i++;
                continue;
            }
            if (d >= u'1' && d <= u'9' && d - u'0' <= groups) {
                Int g = d - u'0';
                if (ov[2 * g] >= 0) append(out, s, ov[2 * g], ov[2 * g + 1]);
                i++;
                continue;
            }
        }
        out.push_back(c);
    }
}

String toString(const std::u16string& out) { return String::fromUnits(out.data(), static_cast<Int>(out.size())); }

}  // namespace

Regex* Regex::create(String pattern, String options) {
    if (pattern.isNull()) throwNull(u"Null regex pattern");
    // UTF so that a surrogate pair is one character and caseless matching folds beyond ASCII;
    // invalid UTF (lone surrogates) in subjects is tolerated instead of failing the match.
    std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    bool global = false;
    for (Int i = 0; i < options.length(); i++) {
        switch (options.unitAt(i)) {
            case u'i': flags |= PCRE2_CASELESS; break;
            case u'g': global = true; break;
            case u'm': flags |= PCRE2_MULTILINE; break;
            case u's': flags |= PCRE2_DOTALL; break;
            case u'u': break;
            default: throw Error(String(u"Unknown regex option '") + options.charAt(i) + u"'");
        }
    }

    Regex* r = new Regex();
    r->global = global;

    pcre2_compile_context* ctx = pcre2_compile_context_create(nullptr);
    if (!ctx) throw std::bad_alloc();
    // Fixed here rather than left to how the library was built: a line ends at a line feed.
    pcre2_set_newline(ctx, PCRE2_NEWLINE_LF);
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    pcre2_code* code = pcre2_compile(unitsOf(pattern), static_cast<PCRE2_SIZE>(pattern.length()), flags, &err,
                                     &errOffset, ctx);
    pcre2_compile_context_free(ctx);
    if (!code) {
        throw Error(String(u"Invalid regex /") + pattern + u"/: " + pcreMessage(err) + u" at offset " +
                    String::ofInt(static_cast<Int>(errOffset)));
    }
    liveCodes++;
    GC_register_finalizer_no_order(GC_base(r), freeCode, code, nullptr, nullptr);
    r->code = code;
    // Without JIT support (or for a pattern it refuses) matching simply stays interpreted.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);

    std::uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    r->groups = static_cast<Int>(captures);
    r->ovector = static_cast<Int*>(gcAllocAtomic(sizeof(Int) * 2 * (static_cast<std::size_t>(captures) + 1)));
    return r;
}

String Regex::escape(String s) {
    if (s.isNull()) return s;
    static constexpr char16_t SPECIAL[] = u"\\^$.|?*+()[]{}";
    std::u16string out;
    out.reserve(static_cast<std::size_t>(s.length()) * 2);
    for (Int i = 0; i < s.length(); i++) {
        char16_t c = s.unitAt(i);
        if (std::char_traits<char16_t>::find(SPECIAL, sizeof(SPECIAL) / sizeof(char16_t) - 1, c)) out.push_back(u'\\');
        out.push_back(c);
    }
    return toString(out);
}

bool Regex::match(String s) { return matchSub(s, 0, -1); }

bool Regex::matchSub(String s, Int pos, Int len) {
    if (s.isNull()) throwNull();
    Int n = s.length();
    if (pos < 0 || pos > n) throwOutOfRange(pos, n);
    Int end = (len < 0 || len > n - pos) ? n : pos + len;
    MatchData md(code);
    hasMatch = search(code, md, s, pos, end, groups, ovector);
    subject = hasMatch ? s : String();
    return hasMatch;
}

String Regex::matched(Int group) {
    requireMatch();
    if (group < 0 || group > groups) {
        throw Error(ErrorKind::OutOfRange,
                    String(u"Invalid regex group ") + String::ofInt(group) + u" of 0.." + String::ofInt(groups));
    }
    Int from = ovector[2 * group];
    if (from < 0) return String();
    return subject.substring(from, ovector[2 * group + 1]);
}

String Regex::matchedLeft() {
    requireMatch();
    return subject.substring(0, ovector[0]);
}

String Regex::matchedRight() {
    requireMatch();
    return subject.substring(ovector[1]);
}

Regex::Pos Regex::matchedPos() {
    requireMatch();
    return Pos{ovector[0], ovector[1] - ovector[0]};
}

void Regex::matchedPos(Int& pos, Int& len) {
    Pos p = matchedPos();
    pos = p.pos;
    len = p.len;
}

Array<String>* Regex::split(String s) {
    if (s.isNull()) throwNull();
    auto* parts = new Array<String>();
    MatchData md(code);
    std::vector<Int> ov(static_cast<std::size_t>(2 * (groups + 1)));
    Int n = s.length();
    Int pieceStart = 0;
    Int start = 0;
    while (start <= n && search(code, md, s, start, n, groups, ov.data())) {
        Int from = ov[0];
        Int to = ov[1];
        // An empty match cuts nothing off where a piece begins or where the text ends: such a
        // cut would only add an empty piece.
        if (from == to && (from == pieceStart || from == n)) {
            start = stepOver(s, to);
            continue;
        }
        parts->push(s.substring(pieceStart, from));
        pieceStart = to;
        if (!global) break;
        start = to > from ? to : stepOver(s, to);
    }
    parts->push(s.substring(pieceStart, n));
    return parts;
}

String Regex::replace(String s, String by) {
    if (s.isNull() || by.isNull()) throwNull();
    std::u16string out;
    Int last = 0;
    bool any = false;
    eachMatch(code, global, groups, s, [&](const Int* ov) {
        any = true;
        append(out, s, last, ov[0]);
        appendReplacement(out, s, by, ov, groups);
        last = ov[1];
    });
    if (!any) return s;
    append(out, s, last, s.length());
    return toString(out);
}

String Regex::map(String s, Fn<String(Regex*)> f) {
    if (s.isNull()) throwNull();
    std::u16string out;
    Int last = 0;
    bool any = false;
    eachMatch(code, global, groups, s, [&](const Int* ov) {
        any = true;
        Int from = ov[0];
        Int to = ov[1];
        append(out, s, last, from);
        remember(s, ov);
        // f may match with this Regex again; the walk goes on from its own copy of the offsets.
        String piece = f(this);
        if (piece.isNull()) piece = u"null";  // as text concatenation writes a null
        append(out, piece, 0, piece.length());
        last = to;
    });
    if (!any) return s;
    append(out, s, last, s.length());
    return toString(out);
}

Int Regex::liveCount() { return liveCodes.load(); }

void Regex::remember(const String& s, const Int* ov) {
    for (Int i = 0; i < 2 * (groups + 1); i++) ovector[i] = ov[i];
    subject = s;
    hasMatch = true;
}

void Regex::requireMatch() const {
    if (!hasMatch) throw Error(u"No regex match");
}

}  // namespace rt
