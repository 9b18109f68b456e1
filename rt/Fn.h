#pragma once
// A function value: a closure whose captures live in the collected heap, so whatever a lambda
// captures stays alive while the Fn does. A null Fn (the default) throws when called.
//
// Identity: a C++ lambda has none of its own, so a Fn compares equal only to copies of itself.
// Where a caller must later find "the same function on the same object" again (listener
// removal), make it with Fn::bind(object, &Class::method): two binds of the same method on
// the same object are equal, and sameFunction() also matches the method on another object.
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "rt/Error.h"
#include "rt/Object.h"

namespace rt {

template <class Sig>
class Fn;

template <class R, class... A>
class Fn<R(A...)> {
    struct Impl : Object {
        virtual R call(A... a) = 0;
        virtual Object* boundObject() const { return nullptr; }
        // Same method (ignoring the object) as another bound impl; lambdas are never the same.
        virtual bool sameMethod(const Impl*) const { return false; }
    };

    template <class F>
    struct Lambda final : Impl {
        explicit Lambda(F&& f) : f(std::move(f)) {}
        R call(A... a) override { return f(std::forward<A>(a)...); }
        F f;
    };

    template <class C, class M>
    struct Bound final : Impl {
        Bound(C* o, M m) : obj(o), method(m) {}
        R call(A... a) override { return (obj->*method)(std::forward<A>(a)...); }
        Object* boundObject() const override { return obj; }
        bool sameMethod(const Impl* other) const override {
            auto* b = dynamic_cast<const Bound*>(other);
            return b && std::memcmp(&b->method, &method, sizeof(M)) == 0;
        }
        C* obj;
        M method;
    };

public:
    Fn() = default;
    Fn(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Fn> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                 std::is_invocable_r_v<R, F&, A...>)
    Fn(F f) : impl(new Lambda<F>(std::move(f))) {}

    // A method bound to its object, comparable with other binds (see above).
    template <class C, class M>
    static Fn bind(C* object, M method) {
        Fn f;
        f.impl = new Bound<C, M>(object, method);
        return f;
    }

    R operator()(A... a) const {
        if (!impl) throwNull(u"Null function call");
        return impl->call(std::forward<A>(a)...);
    }
    explicit operator bool() const { return impl != nullptr; }
    bool isNull() const { return impl == nullptr; }

    // The same closure, or the same method bound to the same object.
    bool operator==(const Fn& o) const {
        if (impl == o.impl) return true;
        if (!impl || !o.impl) return false;
        return impl->boundObject() && impl->boundObject() == o.impl->boundObject() && impl->sameMethod(o.impl);
    }
    // The same closure, or the same method whatever object it is bound to.
    bool sameFunction(const Fn& o) const {
        if (impl == o.impl) return true;
        return impl && o.impl && impl->sameMethod(o.impl);
    }
    // The object a bound method runs on; nullptr for lambdas.
    Object* boundObject() const { return impl ? impl->boundObject() : nullptr; }

private:
    Impl* impl = nullptr;
};

}  // namespace rt
