#include "binser/StructSerializable.h"

namespace binser {

namespace {

rt::Map<rt::String, StructSerializable::Factory>* structClasses = nullptr;

}  // namespace

void StructSerializable::registerStructClass(const rt::String& name, Factory make) {
    if (!structClasses) structClasses = new rt::Map<rt::String, Factory>();
    structClasses->set(name, make);
}

StructSerializable::Factory StructSerializable::findStructClass(const rt::String& name) {
    return structClasses ? structClasses->get(name) : nullptr;
}

}  // namespace binser
