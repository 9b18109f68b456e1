#pragma once
// Scene templates ("prefabs"): a tree of typed nodes loaded from JSON, each able to build its
// part of a 2D or 3D scene into a context. gcore::prefab::Library holds the registry of node
// types (by type name and by file extension). The game only registers the library node at
// start-up; the model, registry and JSON shape are kept whole for tools and later use.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::prefab {

class Context;

class Prefab : public rt::Object {
public:
    explicit Prefab(Prefab* parent = nullptr);
    static constexpr const char16_t* CLASS_NAME = u"gcore.prefab.Prefab";
    virtual rt::String className() const { return rt::String::fromUnits(CLASS_NAME); }

    // -- the node's own data: the base knows none ("Not implemented") --
    virtual void load(const rt::Dyn& json);
    virtual rt::Dyn save();
    // Builds this node's part of the scene; the base passes the context on.
    virtual Context* makeInstance(Context* context);
    // load, then the children again from json: same name and type reuse the child.
    virtual void reload(const rt::Dyn& json);

    // -- trees --
    // A node of the type registered for json's "type" (Unknown when none), with its children.
    static Prefab* loadRec(const rt::Dyn& json, Prefab* parent);
    rt::Dyn saveRec();
    Context* makeInstanceRec(Context* context = nullptr);
    // Re-parents: leaves the old parent's children, joins the end of the new one's.
    void set_parent(Prefab* p);
    Prefab* clone();

    // -- look-ups --
    Prefab* getPrefabByName(const rt::String& name);
    // The first descendant of class T named path (a dotted path walks down one name per
    // segment); without a path the first descendant of class T.
    template <class T>
    T* getOpt(const rt::String& path = rt::String()) {
        Prefab* from = this;
        rt::String last = path;
        if (!path.isNull()) {
            auto* parts = path.split(u".");
            for (rt::Int i = 0; i + 1 < parts->length() && from; i++) from = from->findDescendant(nullptr, (*parts)[i]);
            last = parts->last();
            if (!from) return nullptr;
        }
        return static_cast<T*>(from->findDescendant([](Prefab* p) { return dynamic_cast<T*>(p) != nullptr; }, last));
    }
    // As getOpt, failing with "Missing prefab " + the path (or "(" + class name + ")").
    template <class T>
    T* get(const rt::String& path = rt::String()) {
        if (T* found = getOpt<T>(path)) return found;
        missing(path.isNull() ? rt::String(u"(") + rt::String::fromUnits(T::CLASS_NAME) + u")" : path);
    }
    template <class T>
    rt::Array<T*>* getAll() {
        auto* out = new rt::Array<T*>();
        for (Prefab* c : *children) c->collect<T>(out, true);
        return out;
    }
    // This node and all its descendants of class T, depth first.
    template <class T>
    rt::Array<T*>* flatten() {
        auto* out = new rt::Array<T*>();
        collect<T>(out, true);
        return out;
    }
    template <class T>
    T* getParent() {
        for (Prefab* p = parent; p; p = p->parent)
            if (T* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    template <class T>
    T* to() {
        return dynamic_cast<T*>(this);
    }
    rt::Array<Prefab*>* findAll(rt::Fn<bool(Prefab*)> filter);
    // Depth first; a child's children are visited only when the visitor answers true for it.
    void visitChildren(rt::Fn<bool(Prefab*)> visitor);
    // The names from the top-most ancestor's child down to this node, joined with ".".
    rt::String getAbsPath();
    // With a source: its file name without folder and extension, cut at the first space and
    // then at the first "-"; else the part of type after its last ".".
    rt::String getDefaultName();
    rt::Object* getCdbModel() { return nullptr; }
    rt::Array<Prefab*>* iterator() { return children; }

    rt::String type;
    rt::String name;
    Prefab* parent = nullptr;
    rt::String source;
    rt::Array<Prefab*>* children = new rt::Array<Prefab*>();
    bool enabled = true;
    rt::Dyn props;  // null when absent

protected:
    [[noreturn]] static void notImplemented();

private:
    [[noreturn]] static void missing(const rt::String& what);
    Prefab* findDescendant(bool (*accept)(Prefab*), const rt::String& name);
    template <class T>
    void collect(rt::Array<T*>* out, bool self) {
        if (T* t = dynamic_cast<T*>(this)) out->push(t);
        for (Prefab* c : *children) c->collect<T>(out, true);
    }
};

}  // namespace gcore::prefab
