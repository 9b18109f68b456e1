#pragma once
// Marks of a saved field, given as the third argument of a field visit: v(u"label", label, binser::OPT).

namespace binser {

struct FieldFlags {
    bool opt = false;  // an optional field of an anonymous structure: may be left out
};
inline constexpr FieldFlags OPT{true};

}  // namespace binser
