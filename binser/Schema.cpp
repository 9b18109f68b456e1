#include "binser/Schema.h"

#include "binser/SavedClass.h"
#include "rt/Zlib.h"

namespace binser {

template <class V>
void Schema::visitFields(V& v) {
    v(u"isFinal", isFinal);
    v(u"fieldsNames", fieldsNames);
    v(u"fieldsTypes", fieldsTypes);
}

rt::Int Schema::get_checkSum() {
    auto* ser = new Serializer();
    ser->begin();
    rt::Int uid = __uid;
    __uid = 0;
    try {
        ser->addKnownRef(this);
    } catch (...) {
        __uid = uid;
        throw;
    }
    __uid = uid;
    return static_cast<rt::Int>(rt::Zlib::crc32(ser->end()));
}

}  // namespace binser

VV_CLASS(binser::Schema);
