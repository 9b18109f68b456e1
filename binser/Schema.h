#pragma once
// The saved fields of one class as a save records them: names and types in writing order (base
// class first) and whether the class is final. Blobs carry the schema of each class they use,
// and its checksum tells at load time whether the class changed since the blob was written.
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace binser {

class PropTypeDesc;

class Schema : public rt::Object, public Serializable {
    VV_SERIALIZABLE

public:
    Schema() = default;

    // The CRC-32 of the schema written with object id 0: changes with any field's name, order or
    // type and with the class's finality, never with the schema's own id.
    rt::Int get_checkSum();

    template <class V>
    void visitFields(V& v);

    bool isFinal = false;
    rt::Array<rt::String>* fieldsNames = new rt::Array<rt::String>();
    rt::Array<PropTypeDesc*>* fieldsTypes = new rt::Array<PropTypeDesc*>();
};

}  // namespace binser
