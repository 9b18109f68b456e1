// Fuzz target of the serialiser's reader: any byte string is loaded as a save blob whose roots are
// a bag, an owner and a shape (the test classes), and whatever loads is saved again. Reading may
// refuse the input with an rt::Error; it must never crash, hang or read outside the input. The
// checksums in the blob header decide whether objects go through the conversion of old schemas,
// so mutated headers reach that path too.
#include <cstddef>
#include <cstdint>

#include "TestClasses.h"
#include "binser/Serializer.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/Gc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::init();
    bintest::useTestClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    binser::Serializer::resetCounters();
    rt::Bytes* input = rt::Bytes::ofData(data, size);
    auto* roots = new rt::Array<binser::Serializable*>();
    try {
        auto* s = new binser::Serializer();
        s->beginLoad(input);
        roots->push(s->getRefOf<bintest::Bag>());
        if (s->remaining() > 0) roots->push(s->getRefOf<bintest::Owner>());
        if (s->remaining() > 0) roots->push(s->getRefOf<bintest::Shape>());
        s->endLoad();
    } catch (const rt::Error&) {
        // A refused blob is a correct answer; what was read so far is still saved below.
    }
    try {
        auto* s = new binser::Serializer();
        s->beginSave();
        for (binser::Serializable* r : *roots) s->addKnownRef(r);
        s->endSave();
    } catch (const rt::Error&) {
        // Objects loaded from a refused blob may be half filled; saving may refuse them too.
    }
    return 0;
}
