#pragma once
// Line breaking of Traditional Chinese text: between any two ideographs, except before closing
// punctuation (vertical forms included) and after opening brackets.
#include "gcore/CJKCharset.h"

namespace gcore {

class TraditionalChineseCharset : public CJKCharset {
public:
    TraditionalChineseCharset();
    // The one set the program shares, made on first use.
    static TraditionalChineseCharset* instance();
};

}  // namespace gcore
