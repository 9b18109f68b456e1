#pragma once
// Line breaking of Korean text: written with spaces between words, it breaks at spaces
// (Hangul syllables are neither ideographs nor kana), never before closing punctuation nor after
// an opening bracket.
#include "gcore/CJKCharset.h"

namespace gcore {

class KoreanCharset : public CJKCharset {
public:
    KoreanCharset();
    // The one set the program shares, made on first use.
    static KoreanCharset* instance();
};

}  // namespace gcore
