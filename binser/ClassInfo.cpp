#include "binser/ClassInfo.h"

#include <new>

#include "binser/Serializable.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Map.h"

namespace binser {

namespace {

// Constant-initialised, so descriptors may link themselves in from any static constructor.
ClassInfo* linkedHead = nullptr;

}  // namespace

ClassInfo::ClassInfo(const char* cppName, const char16_t* dottedName, const ClassInfo* super, Blank blank)
    : cppName(cppName), dottedName(dottedName), superClass(super), blankFn(blank) {
    // Only pointers change here: this runs before main, before the collector is up.
    nextLinked = linkedHead;
    linkedHead = this;
}

ClassInfo* ClassInfo::placeholder(const rt::String& name, bool isFinal) {
    auto* c = new (rt::gcAlloc(sizeof(ClassInfo))) ClassInfo();
    c->cachedName = name;
    c->finalHint = isFinal ? 1 : 0;
    return c;
}

rt::String ClassInfo::name() const {
    if (!cachedName.isNull()) return cachedName;
    if (dottedName) {
        cachedName = rt::String::fromUnits(dottedName);
    } else {
        // "en::mob::Zombie" -> "en.mob.Zombie"
        rt::String cpp = rt::String::fromUtf8(cppName ? cppName : "");
        cachedName = cpp.replace(u"::", u".");
    }
    return cachedName;
}

bool ClassInfo::isA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->superClass)
        if (c == other) return true;
    return false;
}

Serializable* ClassInfo::blank() const {
    if (!blankFn) throw rt::Error(u"Class " + name() + u" has no implementation in this build");
    return blankFn();
}

Schema* ClassInfo::schema() const {
    Serializable* obj = nullptr;
    {
        Serializable::NoIds quiet;
        obj = blank();
    }
    return obj->getSerializeSchema();
}

rt::Int ClassInfo::nameId(const rt::String& dottedName) {
    rt::UInt h = 1;
    for (rt::Int i = 0; i < dottedName.length(); i++) h = h * 223u + dottedName.unitAt(i);
    return static_cast<rt::Int>((h & 0x3FFFFFFFu) % 65423u) + 1;
}

rt::Array<rt::Int>* ClassInfo::idChain(const ClassInfo* root) const {
    auto* ids = new rt::Array<rt::Int>();
    for (const ClassInfo* c = this; c; c = c->superClass) {
        ids->push(nameId(c->name()));
        if (c == root) break;
    }
    return ids;
}

ClassInfo* ClassInfo::find(const rt::String& dotted) {
    // Every descriptor linked itself in before main: the index is built once, on first use.
    static rt::Map<rt::String, ClassInfo*>* byName = nullptr;
    if (!byName) {
        auto* index = new rt::Map<rt::String, ClassInfo*>();
        for (ClassInfo* c = linkedHead; c; c = c->nextLinked)
            if (!index->exists(c->name())) index->set(c->name(), c);
        byName = index;
    }
    return byName->get(dotted);
}

}  // namespace binser
