#pragma once
// One scene object drawn by one pass of its material in the current frame. Pass objects are
// pooled by the render context and reused every frame.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gsl {
class RuntimeShader;
class ShaderList;
}  // namespace gsl
namespace g3d::mat {
class Pass;
}
namespace g3d::scene {
class Object;
}

namespace g3d::pass {

class Object : public rt::Object {
public:
    mat::Pass* pass = nullptr;
    scene::Object* obj = nullptr;
    rt::Int index = 0;
    Object* next = nullptr;       // next in its list
    Object* nextAlloc = nullptr;  // allocation chain
    gsl::ShaderList* shaders = nullptr;  // the draw's shaders
    gsl::RuntimeShader* shader = nullptr;
    rt::Float depth = 0;  // sort key
    rt::Int texture = 0;  // id of its first fragment texture, 0 when none
};

}  // namespace g3d::pass

namespace g3d::pass {

// Stable merge sort of a list linked by next: before(a, b) is true when a must come first;
// equal elements keep their order.
template <class Before>
Object* sortPassList(Object* list, const Before& before) {
    if (!list || !list->next) return list;
    Object* slow = list;
    for (Object* fast = list->next; fast && fast->next; fast = fast->next->next) slow = slow->next;
    Object* second = slow->next;
    slow->next = nullptr;
    Object* a = sortPassList(list, before);
    Object* b = sortPassList(second, before);
    Object* head = nullptr;
    Object** tail = &head;
    while (a && b) {
        if (before(b, a)) {
            *tail = b;
            b = b->next;
        } else {
            *tail = a;
            a = a->next;
        }
        tail = &(*tail)->next;
    }
    *tail = a ? a : b;
    return head;
}

}  // namespace g3d::pass
