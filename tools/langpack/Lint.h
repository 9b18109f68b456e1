#pragma once
// Checks the catalogues against each other and against the code: every message id the code
// names (a 40-digit lower-case hex literal in the game's sources) has an entry in the base
// catalogue, either under the id itself or under a source text whose SHA-1 it is; and every
// other catalogue keys only texts the base catalogue has. A text the base has but another
// language lacks is only counted: the packer gives it the base's words.
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace langpack {

class Lint {
public:
    // The message ids named in the text of a source file, in order of appearance.
    static rt::Array<rt::String>* idsInCode(const rt::String& code);
    // Problems: ids of `codeIds` (id -> where it was found) the base catalogue cannot answer.
    static rt::Array<rt::String>* checkIds(rt::Map<rt::String, rt::String>* base, rt::Map<rt::String, rt::String>* codeIds);
    // Problems: keys of `other` missing from `base`.
    static rt::Array<rt::String>* checkKeys(rt::Map<rt::String, rt::String>* base, rt::Map<rt::String, rt::String>* other,
                                            const rt::String& otherName);
    // How many keys of `base` `other` leaves out.
    static rt::Int countMissing(rt::Map<rt::String, rt::String>* base, rt::Map<rt::String, rt::String>* other);
};

}  // namespace langpack
