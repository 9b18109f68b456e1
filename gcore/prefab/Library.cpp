#include "gcore/prefab/Library.h"

#include "gcore/prefab/Context.h"

namespace gcore::prefab {

Library::Library(Prefab* parent) : Prefab(parent) { type = u"prefab"; }

void Library::load(const rt::Dyn& json) {
    if (inRec) return;
    inRec = true;
    while (!children->isEmpty()) children->last()->set_parent(nullptr);
    rt::Dyn kids = json.field(u"children");
    if (kids.kind() == rt::Dyn::Kind::Array)
        for (const rt::Dyn& c : *kids.asArray()) loadRec(c, this);
    inRec = false;
}

rt::Dyn Library::save() {
    if (inRec) return rt::Dyn::record();
    inRec = true;
    rt::Dyn r = saveRec();
    inRec = false;
    return r;
}

Context* Library::makeInstance(Context* context) {
    if (inRec) return context;
    inRec = true;
    Context* r = makeInstanceRec(context);
    inRec = false;
    return r;
}

void Library::reload(const rt::Dyn& json) {
    bool was = inRec;
    inRec = true;
    Prefab::reload(json);
    inRec = was;
}

rt::Map<rt::String, Library::Factory>* Library::getRegistered() {
    // The library node is the one type the program registers; it is there from the first use.
    static rt::Map<rt::String, Factory>* elements = nullptr;
    if (!elements) {
        elements = new rt::Map<rt::String, Factory>();
        elements->set(u"prefab", [](Prefab* parent) -> Prefab* { return new Library(parent); });
        extensions()->set(u"prefab", u"prefab");
    }
    return elements;
}

rt::Map<rt::String, rt::String>* Library::extensions() {
    static auto* m = new rt::Map<rt::String, rt::String>();
    return m;
}

bool Library::register_(const rt::String& type, Factory make, const rt::String& extension) {
    getRegistered()->set(type, make);
    if (!extension.isNull()) extensions()->set(extension, type);
    return true;
}

rt::String Library::getPrefabType(const rt::String& path) {
    getRegistered();
    rt::Int dot = path.lastIndexOf(u".");
    if (dot < 0) return rt::String();
    rt::String ext = path.substr(dot + 1).toLowerCase();
    return extensions()->exists(ext) ? extensions()->get(ext) : rt::String();
}

Prefab* Library::create(const rt::String& path) {
    rt::String t = getPrefabType(path);
    Factory make = t.isNull() ? Factory() : getRegistered()->get(t);
    if (!make) return new Library(nullptr);
    Prefab* p = make(nullptr);
    p->type = t;
    return p;
}

rt::Dyn Unknown::save() {
    // A copy: saveRec adds the common fields to what save returns.
    rt::Dyn out = rt::Dyn::record();
    if (data.kind() == rt::Dyn::Kind::Record)
        for (const auto& e : *data.asRecord()) out.setField(e.key, e.value);
    return out;
}

}  // namespace gcore::prefab
