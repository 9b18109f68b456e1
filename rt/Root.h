#pragma once
// Keeps one collected object alive while something the collector cannot see (a C library,
// an exception in flight, a malloc'd struct) holds a pointer to it. The pointer lives in a
// scanned, uncollectable cell that is freed when the Root goes away.
#include "rt/Gc.h"

namespace rt {

template <class T>
class Root {
public:
    Root() = default;
    explicit Root(T* p) { reset(p); }
    Root(const Root& o) { reset(o.get()); }
    Root& operator=(const Root& o) {
        if (this != &o) reset(o.get());
        return *this;
    }
    ~Root() { gcFreeRoot(cell); }

    T* get() const { return cell ? *cell : nullptr; }
    T* operator->() const { return get(); }
    void reset(T* p) {
        if (!cell) {
            if (!p) return;
            cell = static_cast<T**>(gcAllocRoot(sizeof(T*)));
        }
        *cell = p;
    }

private:
    T** cell = nullptr;
};

}  // namespace rt
