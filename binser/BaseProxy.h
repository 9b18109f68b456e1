#pragma once
// A value that can tell a host object when one of its bits changes. No host is attached in this
// game, so a proxy is a plain value; the hook stays so the protocol is complete.
#include "rt/Object.h"
#include "rt/Types.h"

namespace binser {

// An object told of a proxy's changes.
class ProxyHost {
public:
    virtual ~ProxyHost() = default;
    virtual void networkSetBit(rt::Int bit) = 0;
};

class BaseProxy : public rt::Object {
public:
    // Tells the host, when there is one, that this proxy's bit changed.
    void networkSetBit() {
        if (obj) obj->networkSetBit(bit);
    }

    ProxyHost* obj = nullptr;
    rt::Int bit = 0;
};

}  // namespace binser
