// The collector must free cyclic garbage and must keep alive whatever is reachable only through
// the runtime's containers and closures.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <cstring>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Gc.h"
#include "rt/Map.h"

namespace {

int finalized = 0;      // garbage nodes
int heldFinalized = 0;  // nodes that must stay alive while held

struct Node : rt::Object {
    Node* next = nullptr;
    rt::Array<Node*>* peers = nullptr;
    rt::Fn<int()> callback;
    int magic = 0x5EED;
    char payload[200] = {};
};

void countFinalized(void*, void* counter) { ++*static_cast<int*>(counter); }

Node* tracked(int* counter = &finalized) {
    Node* n = new Node();
    GC_register_finalizer_no_order(n, countFinalized, counter, nullptr, nullptr);
    return n;
}

// Clears stack words a previous call left behind, so a stale pointer does not keep garbage alive.
__attribute__((noinline)) void scrubStack() {
    volatile char buf[16384];
    std::memset(const_cast<char*>(buf), 0, sizeof buf);
}

void collectAll() {
    scrubStack();
    for (int i = 0; i < 3; i++) {
        rt::collect();
        GC_invoke_finalizers();
    }
}

// Rings of nodes pointing at each other directly, through arrays, maps and closures.
__attribute__((noinline)) void makeCyclicGarbage(int rings) {
    for (int r = 0; r < rings; r++) {
        Node* a = tracked();
        Node* b = tracked();
        Node* c = tracked();
        a->next = b;
        b->next = c;
        c->next = a;
        a->peers = rt::Array<Node*>::of({a, b, c});
        b->callback = [a, c] { return a->magic + c->magic; };
        auto* m = new rt::Map<rt::String, Node*>();
        m->set(u"self", c);
        c->callback = [m] { return m->get(u"self")->magic; };
    }
}

struct Held {
    rt::Fn<int()> viaClosure;
    rt::Array<Node*>* viaArray = nullptr;
    rt::Map<rt::Int, Node*>* viaMap = nullptr;
    rt::Map<Node*, rt::Int>* viaKey = nullptr;
};

__attribute__((noinline)) Held* makeHeld(int count) {
    // The holder itself lives in the collected heap, referenced from the test's stack only.
    auto* h = static_cast<Held*>(rt::gcAlloc(sizeof(Held)));
    new (h) Held();
    h->viaArray = new rt::Array<Node*>();
    h->viaMap = new rt::Map<rt::Int, Node*>();
    h->viaKey = new rt::Map<Node*, rt::Int>();
    Node* captured = tracked(&heldFinalized);
    h->viaClosure = [captured] { return captured->magic; };
    for (int i = 0; i < count; i++) {
        h->viaArray->push(tracked(&heldFinalized));
        h->viaMap->set(i, tracked(&heldFinalized));
        h->viaKey->set(tracked(&heldFinalized), i);
    }
    return h;
}

}  // namespace

TEST(rt_Gc, CyclicGarbageIsReclaimedAndTheHeapStaysFlat) {
    collectAll();
    finalized = 0;
    makeCyclicGarbage(300);
    collectAll();
    // Conservative scanning may retain a stray ring; nearly all must go.
    EXPECT_GE(finalized, 900 * 9 / 10);

    makeCyclicGarbage(300);  // warm-up: the heap reaches its working size
    collectAll();
    std::size_t baseline = rt::heapBytesInUse();
    for (int round = 0; round < 100; round++) {
        makeCyclicGarbage(300);
        collectAll();
    }
    std::size_t after = rt::heapBytesInUse();
    // One round allocates ~300 KB; a leak of every ring would add ~30 MB over 100 rounds.
    EXPECT_LT(after, baseline + (2u << 20)) << "baseline " << baseline << " after " << after;
}

// A static root stands for "something still points at it"; checks run in their own frames so
// no stale local of the test keeps a container alive.
Held* held = nullptr;

__attribute__((noinline)) int countIntact() {
    int intact = 0;
    if (held->viaClosure() == 0x5EED) intact++;
    for (Node* n : *held->viaArray) intact += n->magic == 0x5EED;
    for (const auto& e : *held->viaMap) intact += e.value->magic == 0x5EED;
    for (const auto& e : *held->viaKey) intact += e.key->magic == 0x5EED && held->viaKey->get(e.key) == e.value;
    return intact;
}

TEST(rt_Gc, ObjectsReachableOnlyThroughRuntimeContainersSurvive) {
    collectAll();
    heldFinalized = 0;
    held = makeHeld(500);
    for (int i = 0; i < 5; i++) {
        makeCyclicGarbage(200);  // churn so freed memory would be reused
        collectAll();
    }
    EXPECT_EQ(heldFinalized, 0);
    EXPECT_EQ(countIntact(), 1501);

    // Once nothing points at the holder, what it held is freed too. The collector scans stacks,
    // registers and its own free lists conservatively, so a stale word may still keep one of the
    // three containers (500 nodes) alive and a few stray nodes with it; a holder kept alive by
    // mistake would free none of them.
    held = nullptr;
    collectAll();
    EXPECT_GE(heldFinalized, 900);
}
