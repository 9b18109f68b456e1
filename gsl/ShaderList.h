#pragma once
// A singly linked list of shaders in ascending priority; the empty list is null. Passes share
// the tail of their parent's list.
#include "rt/Object.h"

namespace gsl {

class Shader;

class ShaderList : public rt::Object {
public:
    ShaderList(Shader* s, ShaderList* next = nullptr) : s(s), next(next) {}

    // Inserts s before the first entry of equal or greater priority (so a shader added later
    // goes before earlier ones of the same priority), at the end when there is none; returns
    // the list's head.
    static ShaderList* addSort(Shader* s, ShaderList* list);

    Shader* s = nullptr;
    ShaderList* next = nullptr;
};

}  // namespace gsl
