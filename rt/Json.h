#pragma once
// JSON text to and from dynamic values. Numbers keep their written kind: an integer literal
// that fits 32 bits reads as Int, one with a fraction or an exponent (or too large) as Float,
// and a Float is always written so that it reads back as a Float ("1.0", not "1"). Objects
// read as records in the file's order; on a repeated key the last value wins at the first
// key's place.
#include <string_view>

#include "rt/Dyn.h"
#include "rt/String.h"

namespace rt {

// Reads and writes JSON text.
class Json {
public:
    // -- reading --
    // Throws an rt::Error saying what is wrong and where (line, column, byte offset) on text
    // that is not a single JSON value, or that nests deeper than MAX_DEPTH.
    static Dyn parse(const String& text);
    static Dyn parse(std::string_view utf8);

    // -- writing --
    // indent: empty for compact text; otherwise one whitespace character repeated (u"\t",
    // u"  "), giving one value or field per line. NaN and infinities have no JSON form and are
    // written as null. Object values and containers that hold themselves cannot be written and
    // throw an rt::Error, as does any other indent.
    static String stringify(const Dyn& value, const String& indent = String::empty());

    // Arrays and records nested deeper than this are refused, so neither reading nor writing
    // can run out of stack on hostile input.
    static constexpr Int MAX_DEPTH = 512;
};

}  // namespace rt
