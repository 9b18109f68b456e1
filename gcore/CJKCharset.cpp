#include "gcore/CJKCharset.h"

namespace gcore {

namespace {

void fill(rt::Map<rt::Int, bool>* set, const rt::String& units) {
    for (rt::Int i = 0; i < units.length(); i++) set->set(units.charCodeAt(i), true);
}

bool isIdeograph(rt::Int code) { return code >= 0x4E00 && code <= 0x9FFF; }
bool isKana(rt::Int code) { return code >= 0x3040 && code <= 0x30FF; }

}  // namespace

CJKCharset::CJKCharset(const rt::String& noBreakBefore, const rt::String& noBreakAfter, const rt::String& isBreak) {
    fill(this->noBreakBefore, noBreakBefore);
    fill(this->noBreakAfter, noBreakAfter);
    fill(this->isBreak, isBreak);
}

bool CJKCharset::isBreakChar(rt::Int prev, rt::Int code) {
    if (noBreakAfter->exists(prev) || noBreakBefore->exists(code)) return false;
    if (isIdeograph(code) || isBreak->exists(code)) return true;
    if (!isKana(code) && (isIdeograph(prev) || isKana(prev))) return true;
    return isSpace(code) || isKana(code);
}

}  // namespace gcore
