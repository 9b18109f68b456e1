#pragma once
// Base of every class of the system. Objects are made with `new`, allocated from the collector,
// and never deleted: no destructor runs when they are collected, so an owner of an OS or GPU
// resource releases it in its `dispose`.
#include <cstddef>

namespace rt {

class Object {
public:
    static void* operator new(std::size_t bytes);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    // Objects are never freed by hand; this only exists for a constructor that throws.
    static void operator delete(void*) noexcept {}
    virtual ~Object() = default;
};

}  // namespace rt
