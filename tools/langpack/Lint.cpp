#include "langpack/Lint.h"

#include "rt/Digest.h"
#include "rt/Regex.h"

namespace langpack {

rt::Array<rt::String>* Lint::idsInCode(const rt::String& code) {
    auto* ids = new rt::Array<rt::String>();
    // Only quoted ids: a longer hex string (a digest of another kind) names no text.
    rt::Regex* literal = rt::Regex::create(u"\"([0-9a-f]{40})\"", u"g");
    literal->map(code, [ids](rt::Regex* r) {
        // All zeros is an unset digest (a build without a version hash), not a text's id.
        if (r->matched(1) != rt::String(u"0000000000000000000000000000000000000000")) ids->push(r->matched(1));
        return r->matched(0);
    });
    return ids;
}

rt::Array<rt::String>* Lint::checkIds(rt::Map<rt::String, rt::String>* base, rt::Map<rt::String, rt::String>* codeIds) {
    auto* known = new rt::Map<rt::String, bool>();
    for (const auto& e : *base) {
        known->set(e.key, true);
        known->set(rt::Digest::sha1Hex(e.key), true);
    }
    auto* problems = new rt::Array<rt::String>();
    for (const auto& e : *codeIds)
        if (!known->exists(e.key))
            problems->push(e.value + u": message id " + e.key + u" has no entry in the base catalogue");
    return problems;
}

rt::Array<rt::String>* Lint::checkKeys(rt::Map<rt::String, rt::String>* base, rt::Map<rt::String, rt::String>* other,
                                       const rt::String& otherName) {
    auto* problems = new rt::Array<rt::String>();
    for (const auto& e : *other)
        if (!base->exists(e.key)) problems->push(otherName + u": key not in the base catalogue: " + e.key);
    return problems;
}

rt::Int Lint::countMissing(rt::Map<rt::String, rt::String>* base, rt::Map<rt::String, rt::String>* other) {
    rt::Int missing = 0;
    for (const auto& e : *base)
        if (!other->exists(e.key)) missing++;
    return missing;
}

}  // namespace langpack
