#pragma once
// A character set for East-Asian text: the default substitutions, plus the line-breaking
// prohibitions of the script, given as three strings of code units: characters that may not
// open a line, characters that may not close one, and characters before which a break is always
// allowed. The Japanese, Korean and Traditional Chinese sets are its subclasses.
#include "gcore/Charset.h"
#include "rt/String.h"

namespace gcore {

class CJKCharset : public Charset {
public:
    CJKCharset(const rt::String& noBreakBefore, const rt::String& noBreakAfter, const rt::String& isBreak);

    // Never after a noBreakAfter character nor before a noBreakBefore one; always before an
    // ideograph or an isBreak character; after an ideograph or kana unless a kana follows;
    // otherwise before a space or a kana.
    bool isBreakChar(rt::Int prev, rt::Int code) override;

    rt::Map<rt::Int, bool>* noBreakBefore = new rt::Map<rt::Int, bool>();
    rt::Map<rt::Int, bool>* noBreakAfter = new rt::Map<rt::Int, bool>();
    rt::Map<rt::Int, bool>* isBreak = new rt::Map<rt::Int, bool>();
};

}  // namespace gcore
