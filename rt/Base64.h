#pragma once
// Base64 text of byte buffers: the standard alphabet ("+", "/", "=" padding) for save data
// and map layers, and base64url ("-", "_", no padding) for names that must be safe in keys
// and addresses.
#include "rt/Bytes.h"
#include "rt/String.h"

namespace rt {

class Base64 {
public:
    // Standard: padded with "=" to a multiple of 4 characters. URL-safe: never padded.
    static String encode(const Bytes* data, bool urlSafe = false);
    // Accepts the text with or without its "=" padding, in the chosen alphabet only.
    // Whitespace, a character of the other alphabet, misplaced padding or a length that
    // cannot end a group are refused with an Error naming the fault.
    static Bytes* decode(const String& text, bool urlSafe = false);
};

}  // namespace rt
