#pragma once
// The shaders of one drawable, in ascending priority: a singly linked list, the empty list
// being absent.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gsl {

class Shader;

class ShaderList : public rt::Object {
public:
    ShaderList(Shader* s, ShaderList* next = nullptr) : s(s), next(next) {}

    // Inserts s before the first shader of greater or equal priority (so a shader added later
    // goes before earlier ones of equal priority); returns the possibly new head.
    static ShaderList* addSort(Shader* s, ShaderList* list);

    Shader* s = nullptr;
    ShaderList* next = nullptr;
};

}  // namespace gsl
