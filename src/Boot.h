#pragma once
// The game's application object. So far it holds what the options need: the input controller
// whose bindings they write.
#include "rt/Object.h"

namespace tool {
class Controller;
}

class Boot : public rt::Object {
public:
    static Boot* ME;

    tool::Controller* controller = nullptr;
};
