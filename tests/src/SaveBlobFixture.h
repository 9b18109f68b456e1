#pragma once
// Saved classes of the game through a real save blob: the registry as program initialisation
// fills it (every class of the table, at its index), and one root object written with its
// class table and schemas, then read back by a fresh serialiser.
#include <gtest/gtest.h>

#include <string>

#include "binser/Codec.h"
#include "binser/Serializable.h"
#include "binser/Serializer.h"
#include "rt/Bytes.h"

namespace fixture {

// Empties the class registry, registers the game's table and builds the class ids.
void useGameClasses();

rt::Bytes* saveBlob(binser::Serializable* root);

// The saved fields of the object's class in saving order, "name:Type" joined by spaces, with the
// types in their text form ("PNull(PInt)"): what every save of the class records.
std::string schemaText(binser::Serializable* obj);

template <class T>
T* loadBlob(rt::Bytes* blob) {
    auto* s = new binser::Serializer();
    s->beginLoad(blob);
    T* v = s->getRefOf<T>();
    EXPECT_EQ(s->remaining(), 0);
    s->endLoad();
    return v;
}

// The bytes a value's codec writes, as decimal numbers joined by spaces.
template <class T>
std::string bytesOf(T v) {
    auto* s = new binser::Serializer();
    s->begin();
    binser::Codec<T>::write(s, v);
    rt::Bytes* b = s->end();
    std::string out;
    for (rt::Int i = 0; i < b->length(); i++) out += (i ? " " : "") + std::to_string(b->get(i));
    return out;
}

// Writes the object into a blob and reads it back as a new object.
template <class T>
T* roundTrip(T* root) {
    T* back = loadBlob<T>(saveBlob(root));
    EXPECT_NE(back, root);
    return back;
}

}  // namespace fixture
