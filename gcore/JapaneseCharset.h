#pragma once
// Line breaking of Japanese text: no line opens with closing brackets, small kana, the
// prolonged sound mark or closing punctuation, none ends with an opening bracket, and a line may
// break before an opening bracket.
#include "gcore/CJKCharset.h"

namespace gcore {

class JapaneseCharset : public CJKCharset {
public:
    JapaneseCharset();
    // The one set the program shares, made on first use.
    static JapaneseCharset* instance();
};

}  // namespace gcore
