#pragma once
// Byte strings written as spaced hex ("04 48 58 53"), the way the format's examples read.
#include <cstdint>
#include <string>

#include "rt/Bytes.h"

namespace bintest {

inline std::string hex(const rt::Bytes* b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (rt::Int i = 0; i < b->length(); i++) {
        if (i) s += ' ';
        s += digits[b->data()[i] >> 4];
        s += digits[b->data()[i] & 15];
    }
    return s;
}

inline rt::Bytes* unhex(const std::string& text) {
    std::string raw;
    int nibble = -1;
    for (char c : text) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) continue;
        if (nibble < 0) {
            nibble = d;
        } else {
            raw += static_cast<char>(nibble * 16 + d);
            nibble = -1;
        }
    }
    return rt::Bytes::ofData(raw.data(), raw.size());
}

}  // namespace bintest
