#include <gtest/gtest.h>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Num.h"

using rt::Array;
using rt::Int;
using rt::Map;
using rt::String;

namespace {
String text(Array<Int>* a) {
    auto* parts = new Array<String>();
    for (Int v : *a) parts->push(String::ofInt(v));
    return rt::join(parts, u",");
}
}  // namespace

TEST(rt_Array, EditsKeepOrderAndBounds) {
    auto* a = Array<Int>::of({1, 2, 3, 4, 5});
    EXPECT_EQ(text(a->splice(1, 2)), String(u"2,3"));
    EXPECT_EQ(text(a), String(u"1,4,5"));
    a->insert(1, 9);
    a->insert(-1, 8);  // before the last element
    a->insert(99, 7);  // clamped to the end
    EXPECT_EQ(text(a), String(u"1,9,4,8,5,7"));
    EXPECT_EQ(a->shift(), 1);
    EXPECT_EQ(a->pop(), 7);
    EXPECT_TRUE(a->remove(4));
    EXPECT_FALSE(a->remove(42));
    EXPECT_EQ(text(a), String(u"9,8,5"));
    EXPECT_EQ(text(a->slice(-2)), String(u"8,5"));
    EXPECT_EQ(text(a->slice(0, -1)), String(u"9,8"));
    EXPECT_EQ(a->get(10), 0);
    EXPECT_THROW((*a)[3], rt::Error);
    a->set(5, 1);  // writing past the end fills the gap
    EXPECT_EQ(text(a), String(u"9,8,5,0,0,1"));
    auto* empty = new Array<String>();
    EXPECT_TRUE(empty->pop().isNull());
    EXPECT_TRUE(empty->shift().isNull());
}

TEST(rt_Array, SortIsStable) {
    struct Item : rt::Object {
        Int key;
        Int order;
        Item(Int k, Int o) : key(k), order(o) {}
    };
    auto* a = new Array<Item*>();
    for (Int i = 0; i < 200; i++) a->push(new Item((i * 7919) % 5, i));
    a->sort([](Item* x, Item* y) { return x->key - y->key; });
    for (Int i = 1; i < a->length(); i++) {
        Item* p = (*a)[i - 1];
        Item* q = (*a)[i];
        ASSERT_TRUE(p->key < q->key || (p->key == q->key && p->order < q->order)) << i;
    }
}

TEST(rt_Map, IteratesInInsertionOrderAcrossRemovalsAndGrowth) {
    auto* m = new Map<String, Int>();
    for (Int i = 0; i < 100; i++) m->set(String(u"k") + String::ofInt(i), i);
    for (Int i = 0; i < 100; i += 2) EXPECT_TRUE(m->remove(String(u"k") + String::ofInt(i)));
    EXPECT_FALSE(m->remove(u"k0"));
    m->set(u"k0", -1);  // re-added keys go to the end
    m->set(u"k1", 111); // updating keeps the position
    EXPECT_EQ(m->size(), 51);
    Int expect = 1;
    Int seen = 0;
    for (const auto& e : *m) {
        if (seen == 50) {
            EXPECT_EQ(e.key, String(u"k0"));
            EXPECT_EQ(e.value, -1);
        } else {
            EXPECT_EQ(e.key, String(u"k") + String::ofInt(expect));
            expect += 2;
        }
        seen++;
    }
    EXPECT_EQ(seen, 51);
    EXPECT_EQ(m->get(u"k1"), 111);
    EXPECT_EQ(m->get(u"missing"), 0);
    EXPECT_FALSE(m->exists(u"k2"));
    EXPECT_EQ(m->keys()->length(), 51);
}

TEST(rt_Map, ObjectKeysByIdentity) {
    struct Key : rt::Object { Int v = 0; };
    auto* m = new Map<Key*, Int>();
    Key* a = new Key();
    Key* b = new Key();  // equal content, another object
    m->set(a, 1);
    m->set(b, 2);
    EXPECT_EQ(m->get(a), 1);
    EXPECT_EQ(m->get(b), 2);
    EXPECT_EQ(m->size(), 2);
}

namespace {
struct Listener : rt::Object {
    Int calls = 0;
    void onEvent(Int v) { calls += v; }
    void onOther(Int v) { calls -= v; }
};
}  // namespace

TEST(rt_Fn, IdentityOfClosuresAndBoundMethods) {
    using F = rt::Fn<void(Int)>;
    auto* x = new Listener();
    auto* y = new Listener();
    F a = F::bind(x, &Listener::onEvent);
    F again = F::bind(x, &Listener::onEvent);
    F other = F::bind(y, &Listener::onEvent);
    F otherMethod = F::bind(x, &Listener::onOther);
    EXPECT_TRUE(a == again);            // same method on the same object
    EXPECT_FALSE(a == other);           // same method, another object
    EXPECT_TRUE(a.sameFunction(other)); // ... which is still the same function
    EXPECT_FALSE(a == otherMethod);
    EXPECT_FALSE(a.sameFunction(otherMethod));
    EXPECT_EQ(a.boundObject(), x);

    F lambda = [x](Int v) { x->onEvent(v); };
    F copy = lambda;
    F twin = [x](Int v) { x->onEvent(v); };
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == twin);  // a lambda has no identity beyond its copies
    EXPECT_FALSE(lambda.sameFunction(twin));

    a(3);
    lambda(4);
    otherMethod(2);
    EXPECT_EQ(x->calls, 5);
}

TEST(rt_Fn, NullCallThrowsANullReferenceError) {
    rt::Fn<Int()> f;
    EXPECT_FALSE(f);
    try {
        f();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.kind(), rt::ErrorKind::NullReference);
    }
}

TEST(rt_Num, ToIntTruncatesAndSaturates) {
    struct Case { double v; Int want; };
    for (Case c : {Case{2.9, 2}, Case{-2.9, -2}, Case{1e10, 2147483647}, Case{-1e10, -2147483647 - 1},
                   Case{NAN, 0}, Case{INFINITY, 2147483647}, Case{-0.5, 0}}) {
        EXPECT_EQ(rt::toInt(c.v), c.want) << c.v;
    }
    EXPECT_EQ(rt::idiv(-2147483647 - 1, -1), -2147483647 - 1);
    EXPECT_EQ(rt::idiv(7, 0), 0);
    EXPECT_EQ(rt::imod(-7, 3), -1);
}

// External linkage, so the program exports its name (a file-local function shows as an offset).
__attribute__((noinline)) void rtErrorTestFailDeepInside() { throw rt::Error(u"deep failure"); }

TEST(rt_Error, RecordsWhereItWasMade) {
    try {
        rtErrorTestFailDeepInside();
        FAIL();
    } catch (const rt::Error& e) {
        rt::Array<String>* stack = e.stack();
        ASSERT_GT(stack->length(), 1);
        // Innermost first, and the error's own constructor is left out.
        EXPECT_TRUE((*stack)[0].contains(u"rtErrorTestFailDeepInside")) << (*stack)[0].toStdString();
        EXPECT_EQ(e.message(), String(u"deep failure"));
    }
}
