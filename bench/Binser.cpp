// Cost of saving and loading a graph of 100,000 objects with the binary serialiser: a tree of
// nodes with back links to their parents (cycles) and shared tags, the shape of a level's
// entities, rooms and links.
#include <benchmark/benchmark.h>

#include "binser/SavedClass.h"
#include "binser/Schema.h"
#include "binser/Serializer.h"
#include "rt/Array.h"
#include "rt/String.h"

namespace benchgraph {

class Tag : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"name", name);
    }
    rt::String name;
};

class Node : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v) {
        v(u"id", id);
        v(u"x", x);
        v(u"y", y);
        v(u"alive", alive);
        v(u"tag", tag);
        v(u"parent", parent);
        v(u"children", children);
    }
    rt::Int id = 0;
    double x = 0;
    double y = 0;
    bool alive = true;
    Tag* tag = nullptr;
    Node* parent = nullptr;
    rt::Array<Node*>* children = nullptr;
};

// Ten children a node, breadth first: 100,000 nodes five levels deep.
Node* makeGraph(int count) {
    auto* tags = new rt::Array<Tag*>();
    for (int i = 0; i < 16; i++) {
        auto* t = new Tag();
        t->name = u"tag" + rt::String::ofInt(i);
        tags->push(t);
    }
    auto* all = new rt::Array<Node*>();
    auto* root = new Node();
    all->push(root);
    for (int i = 1; i < count; i++) {
        Node* parent = (*all)[(i - 1) / 10];
        auto* n = new Node();
        n->id = i;
        n->x = i * 0.5;
        n->y = -i;
        n->alive = (i % 3) != 0;
        n->tag = (*tags)[i % 16];
        n->parent = parent;
        if (!parent->children) parent->children = new rt::Array<Node*>();
        parent->children->push(n);
        all->push(n);
    }
    return root;
}

void useClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    binser::Serializer::resetRegistry();
    for (binser::ClassInfo* c : {&binser::Schema::__class, &Tag::__class, &Node::__class})
        binser::Serializer::registerClass(c);
    binser::Serializer::initClassIDS();
}

rt::Bytes* save(Node* root) {
    auto* s = new binser::Serializer();
    s->beginSave();
    s->addKnownRef(root);
    return s->endSave();
}

constexpr int NODES = 100000;

void BM_SaveGraph100k(benchmark::State& state) {
    useClasses();
    Node* root = makeGraph(NODES);
    rt::Int bytes = 0;
    for (auto _ : state) {
        rt::Bytes* blob = save(root);
        bytes = blob->length();
        benchmark::DoNotOptimize(blob);
    }
    state.SetItemsProcessed(state.iterations() * NODES);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["blob_bytes"] = bytes;
}
BENCHMARK(BM_SaveGraph100k)->Unit(benchmark::kMillisecond);

void BM_LoadGraph100k(benchmark::State& state) {
    useClasses();
    rt::Bytes* blob = save(makeGraph(NODES));
    for (auto _ : state) {
        auto* s = new binser::Serializer();
        s->beginLoad(blob);
        Node* root = s->getRefOf<Node>();
        s->endLoad();
        if (!root || root->children->length() != 10) state.SkipWithError("the graph did not come back");
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * NODES);
    state.SetBytesProcessed(state.iterations() * blob->length());
}
BENCHMARK(BM_LoadGraph100k)->Unit(benchmark::kMillisecond);

}  // namespace benchgraph

VV_CLASS(benchgraph::Tag);
VV_CLASS(benchgraph::Node);
