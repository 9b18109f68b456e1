#pragma once
// The type of one argument of a console command: what the console converts the typed word into
// before it calls the command.
#include "rt/Array.h"
#include "rt/String.h"

namespace g2d {

struct ConsoleArg {
    enum class Kind { AInt, AFloat, AString, ABool, AEnum };

    static ConsoleArg AInt() { return {Kind::AInt, nullptr}; }
    static ConsoleArg AFloat() { return {Kind::AFloat, nullptr}; }
    static ConsoleArg AString() { return {Kind::AString, nullptr}; }
    static ConsoleArg ABool() { return {Kind::ABool, nullptr}; }
    // One of the given words, passed as it is.
    static ConsoleArg AEnum(rt::Array<rt::String>* values) { return {Kind::AEnum, values}; }

    Kind kind = Kind::AString;
    rt::Array<rt::String>* values = nullptr;  // the words an AEnum accepts
};

}  // namespace g2d
