#include "binser/Serializer.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "binser/ClassInfo.h"
#include "binser/Codec.h"
#include "binser/Convert.h"
#include "binser/EnumSer.h"
#include "binser/PropTypeDesc.h"
#include "binser/Schema.h"
#include "binser/Serializable.h"
#include "binser/StructSerializable.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Num.h"

namespace binser {

rt::Int Serializer::UID = 0;
rt::Int Serializer::SEQ = 0;
rt::Array<ClassInfo*>* Serializer::CLASSES = nullptr;
rt::Array<ClassInfo*>* Serializer::CL_BYID = nullptr;
rt::Array<rt::Int>* Serializer::CLIDS = nullptr;
rt::Map<rt::String, EnumSer*>* Serializer::ENUM_CLASSES = nullptr;

namespace {

using K = PropTypeDesc::Kind;

// Registered classes by dotted name, built with the class ids.
rt::Map<rt::String, ClassInfo*>* classesByName = nullptr;

constexpr rt::Int CLASS_ID_SLOTS = 65424;  // class ids run from 1 to 65423

rt::Array<ClassInfo*>* classes() {
    if (!Serializer::CLASSES) Serializer::CLASSES = new rt::Array<ClassInfo*>();
    return Serializer::CLASSES;
}

// Rounds to single precision the way the hardware does, without relying on an out-of-range
// conversion (undefined in C++): beyond the largest float by half a unit or more is infinity.
float toSingle(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) {
        float big = std::fabs(v) < limit ? FLT_MAX : std::numeric_limits<float>::infinity();
        return v < 0 ? -big : big;
    }
    return static_cast<float>(v);
}

// UTF-8 length of UTF-16 text; a lone surrogate is written as U+FFFD.
rt::Int utf8Length(const rt::String& s) {
    rt::Int n = 0;
    for (rt::Int i = 0; i < s.length(); i++) {
        char16_t c = s.unitAt(i);
        if (c < 0x80) n += 1;
        else if (c < 0x800) n += 2;
        else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length() && s.unitAt(i + 1) >= 0xDC00 && s.unitAt(i + 1) <= 0xDFFF) {
            n += 4;
            i++;
        } else n += 3;
    }
    return n;
}

void writeUtf8(BytesBuffer* out, const rt::String& s) {
    for (rt::Int i = 0; i < s.length(); i++) {
        std::uint32_t c = s.unitAt(i);
        if (c >= 0xD800 && c <= 0xDFFF) {
            std::uint32_t next = i + 1 < s.length() ? s.unitAt(i + 1) : 0;
            if (c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                i++;
            } else {
                c = 0xFFFD;
            }
        }
        if (c < 0x80) {
            out->addByte(static_cast<rt::Int>(c));
        } else if (c < 0x800) {
            out->addByte(static_cast<rt::Int>(0xC0 | (c >> 6)));
            out->addByte(static_cast<rt::Int>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out->addByte(static_cast<rt::Int>(0xE0 | (c >> 12)));
            out->addByte(static_cast<rt::Int>(0x80 | ((c >> 6) & 0x3F)));
            out->addByte(static_cast<rt::Int>(0x80 | (c & 0x3F)));
        } else {
            out->addByte(static_cast<rt::Int>(0xF0 | (c >> 18)));
            out->addByte(static_cast<rt::Int>(0x80 | ((c >> 12) & 0x3F)));
            out->addByte(static_cast<rt::Int>(0x80 | ((c >> 6) & 0x3F)));
            out->addByte(static_cast<rt::Int>(0x80 | (c & 0x3F)));
        }
    }
}

[[noreturn]] void assertFail() { throw rt::Error(u"assert"); }

rt::String kindText(const rt::Dyn& v) {
    rt::Object* o = v.asObject();
    if (auto* e = dynamic_cast<EnumValue*>(o)) return u"TEnum(" + e->enumSer->enumName + u")";
    if (auto* s = dynamic_cast<Serializable*>(o)) return u"TClass(" + s->getClassInfo()->name() + u")";
    return u"TClass(Object)";
}

Serializable* serializableOf(const rt::Dyn& v) {
    if (v.isNull()) return nullptr;
    auto* s = dynamic_cast<Serializable*>(v.asObject());
    if (!s) throw rt::Error(u"Not a saved object: " + v.toString());
    return s;
}

rt::Dyn objectValue(rt::Object* o) { return o ? rt::Dyn(o) : rt::Dyn(); }

}  // namespace

// -- the output buffer --

BytesBuffer::BytesBuffer(rt::Int capacity) {
    cap = capacity < 16 ? 16 : capacity;
    data = static_cast<std::uint8_t*>(rt::gcAllocAtomic(static_cast<std::size_t>(cap)));
}

void BytesBuffer::grow(rt::Int more) {
    if (more > 0x7FFFFFFF - len) throw rt::Error(u"Save data too large");
    rt::Int need = len + more;
    rt::Int next = cap <= 0x3FFFFFFF ? cap * 2 : 0x7FFFFFFF;
    if (next < need) next = need;
    auto* fresh = static_cast<std::uint8_t*>(rt::gcAllocAtomic(static_cast<std::size_t>(next)));
    if (len) std::memcpy(fresh, data, static_cast<std::size_t>(len));
    data = fresh;
    cap = next;
}

void BytesBuffer::add(const std::uint8_t* bytes, rt::Int count) {
    if (count <= 0) return;
    if (count > cap - len) grow(count);
    std::memcpy(data + len, bytes, static_cast<std::size_t>(count));
    len += count;
}

void BytesBuffer::addInt32(rt::Int v) {
    auto u = static_cast<rt::UInt>(v);
    std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
                         static_cast<std::uint8_t>(u >> 24)};
    add(b, 4);
}

rt::Bytes* BytesBuffer::getBytes() const { return rt::Bytes::ofData(data, static_cast<std::size_t>(len)); }

// -- the class registry --

rt::Int Serializer::nextUid() {
    UID++;
    return static_cast<rt::Int>(static_cast<rt::UInt>(UID) | (static_cast<rt::UInt>(SEQ) << 24));
}

void Serializer::resetCounters() {
    UID = 0;
    SEQ = 0;
}

rt::Int Serializer::registerClass(ClassInfo* cl) {
    if (CLIDS) throw rt::Error(u"Too late to register class");
    rt::Array<ClassInfo*>* list = classes();
    if (cl->clid >= 0 && list->get(cl->clid) == cl) throw rt::Error(u"Class " + cl->name() + u" registered twice");
    cl->clid = list->length();
    list->push(cl);
    return cl->clid;
}

void Serializer::initClassIDS() {
    rt::Array<ClassInfo*>* list = classes();
    rt::Int n = list->length();
    auto isRegistered = [&](const ClassInfo* c) { return c->clid >= 0 && list->get(c->clid) == c; };
    auto* related = new rt::Array<bool>(n);
    for (rt::Int i = 0; i < n; i++) {
        // The walk stops at the first ancestor that is not registered.
        for (const ClassInfo* s = (*list)[i]->super(); s && isRegistered(s); s = s->super()) {
            (*related)[s->clid] = true;
            (*related)[i] = true;
        }
    }
    auto* ids = new rt::Array<rt::Int>(n);
    for (rt::Int i = 0; i < n; i++) {
        ClassInfo* cl = (*list)[i];
        if ((*related)[i] && cl->finalHint == 1)
            throw rt::Error(u"Class " + cl->name() + u" is final in the class table but has a saved relative");
        // A class the table knows as not final keeps its id even when its relatives are not
        // implemented in this build.
        bool hasRelative = (*related)[i] || cl->finalHint == 0;
        (*ids)[i] = hasRelative ? ClassInfo::nameId(cl->name()) : 0;
    }
    CLIDS = ids;
    auto* byName = new rt::Map<rt::String, ClassInfo*>();
    for (ClassInfo* cl : *list) byName->set(cl->name(), cl);
    classesByName = byName;
    CL_BYID = new rt::Array<ClassInfo*>(CLASS_ID_SLOTS);
    for (rt::Int i = 0; i < n; i++) {
        rt::Int id = (*ids)[i];
        if (id == 0) continue;
        ClassInfo* held = (*CL_BYID)[id];
        if (held) throw rt::Error(u"Conflicting CLID between " + held->name() + u" and " + (*list)[i]->name());
        (*CL_BYID)[id] = (*list)[i];
    }
}

bool Serializer::isClassFinal(rt::Int index) {
    return !CLIDS || index < 0 || index >= CLIDS->length() || (*CLIDS)[index] == 0;
}

EnumSer* Serializer::getEnumClass(const rt::String& name) {
    if (!ENUM_CLASSES) ENUM_CLASSES = new rt::Map<rt::String, EnumSer*>();
    if (EnumSer* cached = ENUM_CLASSES->get(name)) return cached;
    EnumSer* found = EnumSer::byClassName(EnumSer::classNameOf(name));
    if (found) ENUM_CLASSES->set(name, found);
    return found;
}

ClassInfo* Serializer::classByName(const rt::String& name) {
    if (classesByName) return classesByName->get(name);
    for (ClassInfo* cl : *classes())
        if (cl->name() == name) return cl;
    return nullptr;
}

void Serializer::resetRegistry() {
    for (ClassInfo* cl : *classes()) cl->clid = -1;
    CLASSES = new rt::Array<ClassInfo*>();
    CLIDS = nullptr;
    CL_BYID = nullptr;
    classesByName = nullptr;
}

// -- life cycle --

Serializer::Serializer() {
    usedClasses = new rt::Array<bool>();
    if (!CLIDS) initClassIDS();
}

void Serializer::begin() {
    out = new BytesBuffer(16);
    refs = new rt::Map<rt::Int, Serializable*>();
    knownStructs = new rt::Array<rt::Object*>();
}

rt::Bytes* Serializer::end() {
    rt::Bytes* bytes = out->getBytes();
    out = nullptr;
    refs = nullptr;
    knownStructs = nullptr;
    return bytes;
}

void Serializer::setInput(rt::Bytes* data, rt::Int pos) {
    rt::Int length = data ? data->length() : 0;
    if (pos < 0 || pos > length)
        throw rt::Error(rt::ErrorKind::OutOfRange, u"Read position " + rt::String::ofInt(pos) + u" outside data of " +
                                                       rt::String::ofInt(length) + u" bytes");
    input = data;
    inPos = pos;
    inData = data ? data->data() : nullptr;
    inLen = length;
    if (!refs) refs = new rt::Map<rt::Int, Serializable*>();
    if (!knownStructs) knownStructs = new rt::Array<rt::Object*>();
}

void Serializer::beginSave() {
    begin();
    usedClasses = new rt::Array<bool>();
}

rt::Bytes* Serializer::endSave(rt::Int savedLength) {
    rt::Bytes* content = end();
    begin();
    rt::Int schemaIndex = Schema::__class.clid;
    auto* usedIndexes = new rt::Array<rt::Int>();
    auto* schemas = new rt::Array<Schema*>();
    for (rt::Int i = 0; i < usedClasses->length(); i++) {
        if (!(*usedClasses)[i] || i == schemaIndex) continue;
        Schema* schema = (*CLASSES)[i]->schema();
        usedIndexes->push(i);
        schemas->push(schema);
        addKnownRef(schema);
        refs->remove(schema->__uid);
    }
    rt::Bytes* section = end();
    begin();
    if (savedLength < 0 || savedLength > content->length())
        throw rt::Error(rt::ErrorKind::OutOfRange, u"Prefix length " + rt::String::ofInt(savedLength) + u" outside content of " +
                                                       rt::String::ofInt(content->length()) + u" bytes");
    out->add(content->data(), savedLength);
    addString(u"HXS");
    addByte(1);
    for (rt::Int k = 0; k < usedIndexes->length(); k++) {
        rt::Int i = (*usedIndexes)[k];
        addString((*CLASSES)[i]->name());
        addByte((i >> 8) & 0xFF);
        addByte(i & 0xFF);
        addInt32((*schemas)[k]->get_checkSum());
    }
    addByte(0);
    addInt(section->length());
    out->add(section->data(), section->length());
    out->add(content->data() + savedLength, content->length() - savedLength);
    return end();
}

void Serializer::beginLoad(rt::Bytes* data, rt::Int startPos) {
    setInput(data, startPos);
    rt::Int count = classes()->length();
    auto* indexMap = new rt::Array<rt::Int>(count);
    for (rt::Int i = 0; i < count; i++) (*indexMap)[i] = i;

    if (!(getString() == u"HXS")) throw rt::Error(u"Invalid HXS data");
    rt::Int version = remaining() > 0 ? getByte() : 0;
    if (version != 1) throw rt::Error(u"Unsupported HXS version " + rt::String::ofInt(version));

    auto* entryClasses = new rt::Array<ClassInfo*>();
    auto* entrySchemas = new rt::Array<Schema*>();  // the current schema of a changed class, else nullptr
    bool changed = false, moved = false;
    for (;;) {
        rt::String name = getString();
        if (name.isNull()) break;
        rt::Int high = getByte();
        rt::Int stored = (high << 8) | getByte();
        rt::Int checkSum = getInt32();
        ClassInfo* cl = classByName(name);
        if (!cl || cl->isPlaceholder()) throw rt::Error(u"Missing class " + name + u" found in HXS data");
        Schema* current = cl->schema();
        if (current->get_checkSum() != checkSum) {
            changed = true;
        } else {
            current = nullptr;
        }
        if (stored != cl->clid) {
            indexMap->set(stored, cl->clid);
            moved = true;
        }
        entryClasses->push(cl);
        entrySchemas->push(current);
    }

    rt::Int sectionLength = getInt();
    if (sectionLength < 0 || sectionLength > remaining())
        throw rt::Error(rt::ErrorKind::OutOfRange, u"Invalid schema section length " + rt::String::ofInt(sectionLength));
    rt::Int contentStart = inPos + sectionLength;
    if (changed) {
        convert = new rt::Array<Convert*>();
        for (rt::Int k = 0; k < entryClasses->length(); k++) {
            ClassInfo* cl = (*entryClasses)[k];
            auto* stored = static_cast<Schema*>(getRef(&Schema::__class, Schema::__class.clid));
            if (stored) refs->remove(stored->__uid);
            Schema* current = (*entrySchemas)[k];
            if (!current) continue;
            if (!stored) throw rt::Error(u"Missing schema of class " + cl->name() + u" in HXS data");
            convert->set(cl->clid, new Convert(cl->name(), current, stored));
        }
    }
    inPos = contentStart;
    if (moved) mapIndexes = indexMap;
}

void Serializer::endLoad() {
    convert = nullptr;
    mapIndexes = nullptr;
    setInput(nullptr, 0);
}

bool Serializer::set_remapIds(bool on) {
    remapObjs = on ? new rt::Map<Serializable*, rt::Int>() : nullptr;
    return on;
}

void Serializer::remap(Serializable* obj) {
    if (remapObjs->exists(obj)) return;
    remapObjs->set(obj, obj->__uid);
    obj->__uid = nextUid();
}

// -- writing --

void Serializer::addInt64(std::int64_t v) {
    auto u = static_cast<std::uint64_t>(v);
    out->addInt32(static_cast<rt::Int>(static_cast<rt::UInt>(u)));
    out->addInt32(static_cast<rt::Int>(static_cast<rt::UInt>(u >> 32)));
}

void Serializer::addFloat(rt::Float v) {
    float f = toSingle(v);
    rt::UInt bits = 0;
    std::memcpy(&bits, &f, 4);
    out->addInt32(static_cast<rt::Int>(bits));
}

void Serializer::addString(const rt::String& s) {
    if (s.isNull()) {
        addByte(0);
        return;
    }
    addLength(utf8Length(s));
    writeUtf8(out, s);
}

void Serializer::addBytes(const rt::Bytes* b) {
    if (!b) {
        addByte(0);
        return;
    }
    addLength(b->length());
    out->add(b->data(), b->length());
}

void Serializer::markUsed(Serializable* obj) {
    rt::Int i = obj->getCLID();
    if (i < 0) throw rt::Error(u"Class " + obj->getClassInfo()->name() + u" is not registered");
    usedClasses->set(i, true);
}

void Serializer::addObjRef(Serializable* obj) { addInt(obj->__uid); }

void Serializer::addKnownRef(Serializable* obj) {
    if (!addRefHead(obj)) return;
    rt::Int i = obj->getCLID();
    if (!isClassFinal(i)) {
        rt::Int id = (*CLIDS)[i];
        addByte(id >> 8);
        addByte(id & 0xFF);
    }
    Nest nest(this);
    obj->serialize(this);
}

void Serializer::addAnyRef(Serializable* obj) {
    if (!addRefHead(obj)) return;
    rt::Int i = obj->getCLID();
    addByte((i >> 8) & 0xFF);
    addByte(i & 0xFF);
    Nest nest(this);
    obj->serialize(this);
}

bool Serializer::addRefHead(Serializable* obj) {
    if (!obj) {
        addByte(0);
        return false;
    }
    if (remapObjs) remap(obj);
    addObjRef(obj);
    if (refs->exists(obj->__uid)) return false;
    refs->set(obj->__uid, obj);
    markUsed(obj);
    return true;
}

void Serializer::addDynamic(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Null:
            addByte(0);
            return;
        case rt::Dyn::Kind::Bool:
            addByte(v.asBool() ? 2 : 1);
            return;
        case rt::Dyn::Kind::Int:
            addByte(3);
            addInt(v.asInt());
            return;
        case rt::Dyn::Kind::Float:
            addByte(4);
            addFloat(v.asFloat());
            return;
        case rt::Dyn::Kind::Record: {
            Nest nest(this);
            rt::DynRecord* r = v.asRecord();
            addByte(5);
            addInt(r->size());
            for (const auto& e : *r) {
                addString(e.key);
                addDynamic(e.value);
            }
            return;
        }
        case rt::Dyn::Kind::String:
            addByte(6);
            addString(v.asString());
            return;
        case rt::Dyn::Kind::Array: {
            Nest nest(this);
            rt::DynArray* a = v.asArray();
            addByte(7);
            addInt(a->length());
            for (const rt::Dyn& e : *a) addDynamic(e);
            return;
        }
        case rt::Dyn::Kind::Object:
            if (auto* b = dynamic_cast<rt::Bytes*>(v.asObject())) {
                addByte(8);
                addBytes(b);
                return;
            }
            throw rt::Error(u"Unsupported dynamic " + kindText(v));
    }
}

void Serializer::addStruct(rt::Object* v) {
    if (!v) {
        addByte(0);
        return;
    }
    if (auto* s = dynamic_cast<Serializable*>(v)) {
        addByte(1);
        addAnyRef(s);
        return;
    }
    rt::Int k = knownStructs->indexOf(v);
    if (k >= 0) {
        addByte(2);
        addInt(k);
        return;
    }
    auto* st = dynamic_cast<StructSerializable*>(v);
    if (!st) throw rt::Error(rt::Dyn(v).toString() + u" does not have a class ?");
    knownStructs->push(v);
    addByte(3);
    addString(st->getStructClassName());
    Nest nest(this);
    st->customSerialize(this);
    addByte(0xFF);
}

void Serializer::writeObj(const rt::Dyn& v, rt::Array<PObjField*>* fields) {
    rt::DynRecord* r = v.asRecord();
    if (!r) {
        addByte(0);
        return;
    }
    Nest nest(this);
    rt::UInt mask = 0;
    rt::Int nullable = 0;
    if (fields) {
        for (PObjField* f : *fields) {
            if (!f || !isNullable(f->type)) continue;
            if (nullable >= 32) throw rt::Error(u"Anonymous structure with more than 32 fields that may be absent");
            if (!r->get(f->name).isNull()) mask |= 1u << nullable;
            nullable++;
        }
    }
    if (mask == 0xFFFFFFFFu) throw rt::Error(u"Anonymous structure with 32 fields present that may be absent");
    addInt(static_cast<rt::Int>(mask + 1));
    if (!fields) return;
    rt::Int j = 0;
    for (PObjField* f : *fields) {
        if (!f) continue;
        if (isNullable(f->type) && !((mask >> j++) & 1u)) continue;
        writeValue(r->get(f->name), f->type);
    }
}

void Serializer::writeValue(const rt::Dyn& v, PropTypeDesc* t) {
    if (!t) assertFail();
    switch (t->kind) {
        case K::PInt:
        case K::PFlags:
            addInt(v.isNull() ? 0 : v.asInt());
            return;
        case K::PFloat:
            addFloat(v.isNull() ? 0.0 : v.asFloat());
            return;
        case K::PBool:
            addBool(!v.isNull() && v.asBool());
            return;
        case K::PString:
            addString(v.asString());
            return;
        case K::PBytes:
            addBytes(detail::objectOf<rt::Bytes>(v, u"bytes"));
            return;
        case K::PSerializable:
            addKnownRef(serializableOf(v));
            return;
        case K::PEnum: {
            EnumSer* ser = getEnumClass(t->name);
            if (!ser) throw rt::Error(u"No enum unserializer found for " + t->name);
            ser->doSerialize(this, v);
            return;
        }
        case K::PMap: {
            ValueMap* m = detail::objectOf<ValueMap>(v, u"a map");
            if (!m) {
                addByte(0);
                return;
            }
            Nest nest(this);
            addLength(m->keys->length());
            for (rt::Int i = 0; i < m->keys->length(); i++) {
                writeValue((*m->keys)[i], t->a);
                writeValue(m->values->get(i), t->b);
            }
            return;
        }
        case K::PArray:
        case K::PVector: {
            rt::DynArray* a = v.asArray();
            if (!a) {
                addByte(0);
                return;
            }
            Nest nest(this);
            addLength(a->length());
            for (const rt::Dyn& e : *a) writeValue(e, t->a);
            return;
        }
        case K::PObj:
            writeObj(v, t->fields);
            return;
        case K::PAlias:
            writeValue(v, t->a);
            return;
        case K::PNull:
            if (v.isNull()) {
                addByte(0);
                return;
            }
            addByte(1);
            writeValue(v, t->a);
            return;
        case K::PUnknown:
            assertFail();
        case K::PDynamic:
            addDynamic(v);
            return;
        case K::PInt64:
            if (v.isNull()) addInt64(0);
            else if (v.kind() == rt::Dyn::Kind::Int) addInt64(v.asInt());
            else addInt64(detail::objectOf<Int64Value>(v, u"a 64-bit integer")->value);
            return;
        case K::PStruct:
            addStruct(v.asObject());
            return;
    }
    assertFail();
}

// -- reading --

void Serializer::outOfData(rt::Int need) const {
    throw rt::Error(rt::ErrorKind::OutOfRange, u"Unexpected end of data: " + rt::String::ofInt(need) + u" bytes wanted at " +
                                                   rt::String::ofInt(inPos) + u" of " + rt::String::ofInt(inLen));
}

void Serializer::tooDeep() const {
    throw rt::Error(u"Data nested deeper than " + rt::String::ofInt(MAX_DEPTH) + u" levels");
}

void Serializer::readChecked(void* into, rt::Int count) {
    if (count > inLen - inPos) outOfData(count);
    std::memcpy(into, inData + inPos, static_cast<std::size_t>(count));
    inPos += count;
}

rt::Int Serializer::getInt32() {
    std::uint8_t b[4];
    readChecked(b, 4);
    return static_cast<rt::Int>(static_cast<rt::UInt>(b[0]) | static_cast<rt::UInt>(b[1]) << 8 |
                                static_cast<rt::UInt>(b[2]) << 16 | static_cast<rt::UInt>(b[3]) << 24);
}

std::int64_t Serializer::getInt64() {
    auto low = static_cast<rt::UInt>(getInt32());
    auto high = static_cast<rt::UInt>(getInt32());
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
}

rt::Float Serializer::getFloat() {
    auto bits = static_cast<rt::UInt>(getInt32());
    float f = 0;
    std::memcpy(&f, &bits, 4);
    return f;
}

rt::Int Serializer::getLength() {
    rt::Int at = inPos;
    rt::Int m = getInt();
    if (m == 0) return -1;
    // Every element, byte and character takes at least one byte.
    if (m < 0 || m - 1 > remaining())
        throw rt::Error(rt::ErrorKind::OutOfRange, u"Invalid length " + rt::String::ofInt(m < 0 ? m : m - 1) + u" at " +
                                                       rt::String::ofInt(at) + u" with " + rt::String::ofInt(remaining()) +
                                                       u" bytes left");
    return m - 1;
}

rt::String Serializer::getString() {
    rt::Int n = getLength();
    if (n < 0) return rt::String();
    std::string_view bytes(reinterpret_cast<const char*>(inData + inPos), static_cast<std::size_t>(n));
    inPos += n;
    return rt::String::fromUtf8(bytes);
}

rt::Bytes* Serializer::getBytes() {
    rt::Int n = getLength();
    if (n < 0) return nullptr;
    rt::Bytes* b = rt::Bytes::ofData(inData + inPos, static_cast<std::size_t>(n));
    inPos += n;
    return b;
}

Serializable* Serializer::createRef(const ClassInfo* cl, rt::Int id, Convert* plan) {
    Nest nest(this);
    Serializable* obj = cl->blank();
    if (newObjects) newObjects->push(obj);
    obj->__uid = id;
    obj->unserializeInit();
    refs->set(id, obj);
    if (plan) convertRef(obj, plan);
    else obj->unserialize(this);
    return obj;
}

Serializable* Serializer::getRef(const ClassInfo* cl, rt::Int i) {
    rt::Int id = getInt();
    if (id == 0) return nullptr;
    auto wrongClass = [&](const ClassInfo* found) {
        throw rt::Error(u"Class " + found->name() + u" found in HXS data where " + cl->name() + u" was expected");
    };
    if (Serializable* known = refs->get(id)) {
        if (!known->getClassInfo()->isA(cl)) wrongClass(known->getClassInfo());
        return known;
    }
    if (i < 0) throw rt::Error(u"Class " + cl->name() + u" is not registered");
    seenUid(id);

    auto classOfId = [&](rt::Int h) -> const ClassInfo* {
        ClassInfo* found = CL_BYID ? CL_BYID->get(h) : nullptr;
        if (!found) throw rt::Error(u"Invalid class id " + rt::String::ofInt(h) + u" in HXS data");
        return found;
    };
    const ClassInfo* actual = cl;
    Convert* plan = convert ? convert->get(i) : nullptr;
    if (plan) {
        if (plan->hadCID) {
            rt::Int h = getClassId();
            if (plan->hasCID) {
                actual = classOfId(h);
                i = actual->clid;
            }
        }
    } else if (!isClassFinal(i)) {
        actual = classOfId(getClassId());
        if (convert) i = actual->clid;
    }
    if (!actual->isA(cl)) wrongClass(actual);
    return createRef(actual, id, convert ? convert->get(i) : nullptr);
}

Serializable* Serializer::getAnyRef() {
    rt::Int id = getInt();
    if (id == 0) return nullptr;
    if (Serializable* known = refs->get(id)) return known;
    seenUid(id);
    rt::Int k = getClassId();
    if (mapIndexes) k = mapIndexes->get(k);
    if (k >= classes()->length()) throw rt::Error(u"Invalid class index " + rt::String::ofInt(k) + u" in HXS data");
    return createRef((*CLASSES)[k], id, convert ? convert->get(k) : nullptr);
}

rt::Int Serializer::getClassId() {
    rt::Int high = getByte();
    return (high << 8) | getByte();
}

void Serializer::seenUid(rt::Int id) {
    auto low = static_cast<rt::Int>(static_cast<rt::UInt>(id) & 0xFFFFFFu);
    if (low > UID) UID = low;
}

rt::Dyn Serializer::getDynamic() {
    rt::Int tag = getByte();
    switch (tag) {
        case 0:
            return rt::Dyn();
        case 1:
            return rt::Dyn(false);
        case 2:
            return rt::Dyn(true);
        case 3:
            return rt::Dyn(getInt());
        case 4:
            return rt::Dyn(getFloat());
        case 5:
        case 7: {
            rt::Int at = inPos;
            rt::Int n = getInt();
            if (n < 0 || n > remaining())
                throw rt::Error(rt::ErrorKind::OutOfRange, u"Invalid length " + rt::String::ofInt(n) + u" at " + rt::String::ofInt(at));
            Nest nest(this);
            if (tag == 7) {
                auto* a = new rt::DynArray();
                for (rt::Int i = 0; i < n; i++) a->push(getDynamic());
                return rt::Dyn(a);
            }
            auto* r = new rt::DynRecord();
            for (rt::Int i = 0; i < n; i++) {
                rt::String name = getString();
                r->set(name, getDynamic());
            }
            return rt::Dyn(r);
        }
        case 6:
            return rt::Dyn(getString());
        case 8:
            return objectValue(getBytes());
        default:
            throw rt::Error(u"Invalid dynamic prefix " + rt::String::ofInt(tag));
    }
}

rt::Object* Serializer::getStruct() {
    rt::Int tag = getByte();
    switch (tag) {
        case 0:
            return nullptr;
        case 1: {
            Serializable* s = getAnyRef();
            return s ? s->asObject() : nullptr;
        }
        case 2:
            return knownStructs->get(getInt());
        case 3: {
            rt::String name = getString();
            StructSerializable::Factory make = StructSerializable::findStructClass(name);
            if (!make) throw rt::Error(u"Missing struct class " + name);
            Nest nest(this);
            StructSerializable* st = make();
            knownStructs->push(st->asObject());
            st->customUnserialize(this);
            if (getByte() != 0xFF) throw rt::Error(u"Invalid customUnserialize for " + rt::Dyn(st->asObject()).toString());
            return st->asObject();
        }
        default:
            assertFail();
    }
}

rt::Dyn Serializer::readObj(rt::Array<PObjField*>* fields) {
    rt::Int m = getInt();
    if (m == 0) return rt::Dyn();
    auto mask = static_cast<rt::UInt>(m) - 1u;
    Nest nest(this);
    auto* r = new rt::DynRecord();
    if (!fields) return rt::Dyn(r);
    rt::Int j = 0;
    for (PObjField* f : *fields) {
        if (!f) continue;
        if (isNullable(f->type)) {
            bool present = j < 32 && ((mask >> j) & 1u);
            j++;
            if (!present) continue;
        }
        r->set(f->name, readValue(f->type));
    }
    return rt::Dyn(r);
}

rt::Dyn Serializer::readValue(PropTypeDesc* t) {
    if (!t) assertFail();
    switch (t->kind) {
        case K::PInt:
        case K::PFlags:
            return rt::Dyn(getInt());
        case K::PFloat:
            return rt::Dyn(getFloat());
        case K::PBool:
            return rt::Dyn(getBool());
        case K::PString:
            return rt::Dyn(getString());
        case K::PBytes:
            return objectValue(getBytes());
        case K::PSerializable: {
            ClassInfo* cl = classByName(t->name);
            if (!cl) throw rt::Error(u"Missing class " + t->name + u" found in HXS data");
            Serializable* obj = getRef(cl, cl->clid);
            return objectValue(obj ? obj->asObject() : nullptr);
        }
        case K::PEnum: {
            EnumSer* ser = getEnumClass(t->name);
            if (ser) return ser->doUnserialize(this);
            if (EnumSer::isSkipSerialize(t->name)) {
                getInt();
                return rt::Dyn();
            }
            throw rt::Error(u"No enum unserializer found for " + t->name);
        }
        case K::PMap: {
            rt::Int n = getLength();
            if (n < 0) return rt::Dyn();
            Nest nest(this);
            auto* m = new ValueMap();
            for (rt::Int i = 0; i < n; i++) {
                m->keys->push(readValue(t->a));
                m->values->push(readValue(t->b));
            }
            return rt::Dyn(static_cast<rt::Object*>(m));
        }
        case K::PArray:
        case K::PVector: {
            rt::Int n = getLength();
            if (n < 0) return rt::Dyn();
            Nest nest(this);
            auto* a = new rt::DynArray();
            for (rt::Int i = 0; i < n; i++) a->push(readValue(t->a));
            return rt::Dyn(a);
        }
        case K::PObj:
            return readObj(t->fields);
        case K::PAlias:
            return readValue(t->a);
        case K::PNull:
            return getByte() == 0 ? rt::Dyn() : readValue(t->a);
        case K::PUnknown:
            assertFail();
        case K::PDynamic:
            return getDynamic();
        case K::PInt64:
            return rt::Dyn(static_cast<rt::Object*>(new Int64Value(getInt64())));
        case K::PStruct:
            return objectValue(getStruct());
    }
    assertFail();
}

// -- conversion of old data --

bool Serializer::isNullable(PropTypeDesc* t) { return !t || t->isNullable(); }

void Serializer::convertRef(Serializable* obj, Convert* plan) {
    auto* values = new rt::DynArray(plan->read->length());
    for (ConvertField* f : *plan->read) (*values)[f->index] = readValue(f->from);

    BytesBuffer* ownOut = out;
    out = new BytesBuffer(16);
    rt::Bytes* rewritten = nullptr;
    try {
        for (ConvertField* f : *plan->write) {
            rt::Dyn v;
            if (f->from) {
                v = (*values)[f->index];
                if (!f->same) {
                    if (v.isNull()) v = f->defaultValue;
                    else if (f->conv) v = f->conv(v);
                    else v = convertValue(f->path, v, f->from, f->to);
                }
            } else {
                v = f->defaultValue;
            }
            writeValue(v, f->to);
        }
        rewritten = out->getBytes();
    } catch (...) {
        out = ownOut;
        throw;
    }
    out = ownOut;

    rt::Bytes* ownInput = input;
    rt::Int ownPos = inPos;
    setInput(rewritten, 0);
    try {
        obj->unserialize(this);
    } catch (...) {
        setInput(ownInput, ownPos);
        throw;
    }
    setInput(ownInput, ownPos);
}

rt::Dyn Serializer::convertValue(const rt::String& path, const rt::Dyn& v, PropTypeDesc* from, PropTypeDesc* to) {
    if (v.isNull()) return Convert::getDefault(to);
    if (Convert::sameType(from, to)) return v;
    if (Convert::convFuns) {
        rt::Fn<rt::Dyn(rt::Dyn)> fn = Convert::convFuns->get(path);
        if (fn) return fn(v);
    }
    auto fail = [&]() -> rt::Dyn {
        auto text = [](PropTypeDesc* t) { return t ? t->toString() : rt::String(u"null"); };
        throw rt::Error(u"Cannot convert " + path + u"(" + v.toString() + u") from " + text(from) + u" to " + text(to));
    };
    if (!from || !to) return fail();
    switch (from->kind) {
        case K::PInt:
            if (to->kind == K::PFloat) return rt::Dyn(static_cast<rt::Float>(v.asInt()));
            break;
        case K::PFloat:
            if (to->kind == K::PInt) return rt::Dyn(rt::toInt(v.asFloat()));
            break;
        case K::PBool:
            if (to->kind == K::PInt) return rt::Dyn(v.asBool() ? 1 : 0);
            if (to->kind == K::PFloat) return rt::Dyn(v.asBool() ? 1.0 : 0.0);
            break;
        case K::PSerializable:
            if (to->kind == K::PSerializable) {
                Serializable* obj = serializableOf(v);
                ClassInfo* target = classByName(to->name);
                if (target && obj->getClassInfo()->isA(target)) return v;
                return fail();
            }
            break;
        case K::PArray:
            if (to->kind == K::PArray) {
                auto* converted = new rt::DynArray();
                for (const rt::Dyn& e : *v.asArray()) converted->push(convertValue(path + u"[]", e, from->a, to->a));
                return rt::Dyn(converted);
            }
            break;
        case K::PObj:
            if (to->kind == K::PObj) {
                rt::DynRecord* in = v.asRecord();
                auto* made = new rt::DynRecord();
                if (!to->fields) return rt::Dyn(made);
                for (PObjField* g : *to->fields) {
                    if (!g) continue;
                    PObjField* f = nullptr;
                    if (from->fields)
                        for (PObjField* c : *from->fields)
                            if (c && c->name == g->name) {
                                f = c;
                                break;
                            }
                    if (f) {
                        rt::Dyn r = convertValue(path + u"." + g->name, in->get(g->name), f->type, g->type);
                        if (!r.isNull() || !g->opt) made->set(g->name, r);
                    } else if (!g->opt) {
                        made->set(g->name, Convert::getDefault(g->type));
                    }
                }
                return rt::Dyn(made);
            }
            break;
        case K::PAlias:
            if (to->kind != K::PNull) return convertValue(path, v, from->a, to);
            break;
        case K::PNull:
            return convertValue(path, v, from->a, to);
        default:
            break;
    }
    if (to->kind == K::PNull || to->kind == K::PAlias) return convertValue(path, v, from, to->a);
    return fail();
}

}  // namespace binser
