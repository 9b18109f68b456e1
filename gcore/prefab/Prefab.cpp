#include "gcore/prefab/Prefab.h"

#include "gcore/prefab/Context.h"
#include "gcore/prefab/Library.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace gcore::prefab {

namespace {

// Runs a node's own step; a library inside a recursive walk leaves its children to the walk.
template <class F>
auto ownStep(Prefab* p, F step) {
    auto* lib = dynamic_cast<Library*>(p);
    bool was = lib && lib->inRec;
    if (lib) lib->inRec = true;
    try {
        auto r = step();
        if (lib) lib->inRec = was;
        return r;
    } catch (...) {
        if (lib) lib->inRec = was;
        throw;
    }
}

}  // namespace

Prefab::Prefab(Prefab* parent) { set_parent(parent); }

void Prefab::notImplemented() { throw rt::Error(u"Not implemented"); }

void Prefab::missing(const rt::String& what) { throw rt::Error(rt::String(u"Missing prefab ") + what); }

void Prefab::load(const rt::Dyn&) { notImplemented(); }

rt::Dyn Prefab::save() { notImplemented(); }

Context* Prefab::makeInstance(Context* context) { return context; }

void Prefab::set_parent(Prefab* p) {
    if (parent) parent->children->remove(this);
    parent = p;
    if (p) p->children->push(this);
}

Prefab* Prefab::loadRec(const rt::Dyn& json, Prefab* parent) {
    rt::String t = json.field(u"type").isNull() ? rt::String() : json.field(u"type").asString();
    Library::Factory make = t.isNull() ? Library::Factory() : Library::getRegistered()->get(t);
    Prefab* p = make ? make(parent) : new Unknown(parent);
    p->type = t;
    if (json.hasField(u"name")) p->name = json.field(u"name").isNull() ? rt::String() : json.field(u"name").asString();
    if (json.hasField(u"enabled")) p->enabled = json.field(u"enabled").asBool();
    if (json.hasField(u"props")) p->props = json.field(u"props");
    if (json.hasField(u"source")) p->source = json.field(u"source").isNull() ? rt::String() : json.field(u"source").asString();
    ownStep(p, [p, &json] {
        p->load(json);
        return 0;
    });
    rt::Dyn kids = json.field(u"children");
    if (kids.kind() == rt::Dyn::Kind::Array)
        for (const rt::Dyn& c : *kids.asArray()) loadRec(c, p);
    return p;
}

rt::Dyn Prefab::saveRec() {
    rt::Dyn obj = ownStep(this, [this] { return save(); });
    obj.setField(u"type", rt::Dyn(type));
    if (!name.isNull()) obj.setField(u"name", rt::Dyn(name));
    if (!enabled) obj.setField(u"enabled", rt::Dyn(false));
    if (!source.isNull()) obj.setField(u"source", rt::Dyn(source));
    if (!props.isNull() && !obj.hasField(u"props")) obj.setField(u"props", props);
    if (!children->isEmpty()) {
        auto* kids = new rt::DynArray();
        for (Prefab* c : *children) kids->push(c->saveRec());
        obj.setField(u"children", rt::Dyn(kids));
    }
    return obj;
}

void Prefab::reload(const rt::Dyn& json) {
    load(json);
    auto* old = children;
    children = new rt::Array<Prefab*>();
    rt::Dyn kids = json.field(u"children");
    if (kids.kind() != rt::Dyn::Kind::Array) {
        for (Prefab* c : *old) c->parent = nullptr;
        return;
    }
    for (const rt::Dyn& cj : *kids.asArray()) {
        rt::String cname = cj.field(u"name").isNull() ? rt::String() : cj.field(u"name").asString();
        rt::String ctype = cj.field(u"type").isNull() ? rt::String() : cj.field(u"type").asString();
        Prefab* reuse = nullptr;
        for (Prefab* c : *old)
            if (c->name == cname && c->type == ctype) {
                reuse = c;
                break;
            }
        if (reuse) {
            old->remove(reuse);
            children->push(reuse);
            reuse->reload(cj);
        } else {
            loadRec(cj, this);
        }
    }
    for (Prefab* c : *old) c->parent = nullptr;
}

Context* Prefab::makeInstanceRec(Context* context) {
    if (!enabled) return context;
    if (!context) {
        context = new Context();
        context->init();
    }
    Context* made = ownStep(this, [this, context] { return makeInstance(context); });
    for (rt::Int i = 0; i < children->length(); i++) (*children)[i]->makeInstanceRec(made);
    return made;
}

Prefab* Prefab::clone() {
    rt::Dyn copy = rt::Json::parse(rt::Json::stringify(saveRec()));
    return loadRec(copy, nullptr);
}

Prefab* Prefab::getPrefabByName(const rt::String& n) {
    if (name == n) return this;
    for (Prefab* c : *children)
        if (Prefab* found = c->getPrefabByName(n)) return found;
    return nullptr;
}

Prefab* Prefab::findDescendant(bool (*accept)(Prefab*), const rt::String& n) {
    for (Prefab* c : *children) {
        if ((!accept || accept(c)) && (n.isNull() || c->name == n)) return c;
        if (Prefab* found = c->findDescendant(accept, n)) return found;
    }
    return nullptr;
}

rt::Array<Prefab*>* Prefab::findAll(rt::Fn<bool(Prefab*)> filter) {
    auto* out = new rt::Array<Prefab*>();
    visitChildren([&](Prefab* p) {
        if (filter(p)) out->push(p);
        return true;
    });
    return out;
}

void Prefab::visitChildren(rt::Fn<bool(Prefab*)> visitor) {
    for (rt::Int i = 0; i < children->length(); i++) {
        Prefab* c = (*children)[i];
        if (visitor(c)) c->visitChildren(visitor);
    }
}

rt::String Prefab::getAbsPath() {
    auto* names = new rt::Array<rt::String>();
    for (Prefab* p = this; p && p->parent; p = p->parent) names->unshift(p->name.isNull() ? rt::String::empty() : p->name);
    return rt::join(names, u".");
}

rt::String Prefab::getDefaultName() {
    if (source.isNull()) {
        rt::Int dot = type.lastIndexOf(u".");
        return dot < 0 ? type : type.substr(dot + 1);
    }
    rt::String n = source;
    rt::Int slash = n.lastIndexOf(u"/");
    if (slash >= 0) n = n.substr(slash + 1);
    rt::Int dot = n.lastIndexOf(u".");
    if (dot >= 0) n = n.substring(0, dot);
    rt::Int space = n.indexOf(u" ");
    if (space >= 0) n = n.substring(0, space);
    rt::Int dash = n.indexOf(u"-");
    if (dash >= 0) n = n.substring(0, dash);
    return n;
}

}  // namespace gcore::prefab
