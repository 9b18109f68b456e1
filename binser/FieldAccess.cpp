#include "binser/FieldAccess.h"

#include "binser/ClassInfo.h"
#include "binser/Serializable.h"
#include "rt/Error.h"

namespace binser {

namespace {

[[noreturn]] void noSuchField(Serializable* obj, const rt::String& name) {
    throw rt::Error(u"Class " + obj->getClassInfo()->name() + u" saves no field " + name);
}

}  // namespace

rt::Dyn FieldAccess::get(Serializable* obj, const rt::String& name) {
    FieldAccess a;
    a.target = name;
    obj->accessFields(a);
    if (!a.found) noSuchField(obj, name);
    return a.value;
}

void FieldAccess::set(Serializable* obj, const rt::String& name, const rt::Dyn& value) {
    FieldAccess a;
    a.target = name;
    a.value = value;
    a.setting = true;
    obj->accessFields(a);
    if (!a.found) noSuchField(obj, name);
}

bool FieldAccess::has(Serializable* obj, const rt::String& name) { return names(obj)->contains(name); }

rt::Array<rt::String>* FieldAccess::names(Serializable* obj) {
    FieldAccess a;
    a.listed = new rt::Array<rt::String>();
    obj->accessFields(a);
    return a.listed;
}

}  // namespace binser
