// Writes the fuzz target's seed corpus: valid blobs of the test classes, each also with its
// schema checksums spoiled so that loading converts every object through the old-schema path.
#include "SeedFiles.h"
#include "TestClasses.h"
#include "binser/Serializer.h"
#include "rt/Bytes.h"
#include "rt/Gc.h"

namespace {

// The same blob with the checksum of every class entry changed.
rt::Bytes* spoilChecksums(rt::Bytes* blob) {
    rt::Bytes* copy = blob->sub(0, blob->length());
    auto* r = new binser::Serializer();
    r->setInput(copy, 0);
    r->getString();
    r->getByte();
    while (!r->getString().isNull()) {
        r->getByte();
        r->getByte();
        copy->set(r->inPos, copy->get(r->inPos) ^ 0x5A);
        r->getInt32();
    }
    return copy;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = fuzzseeds::corpusDir(argc, argv);
    rt::init();
    bintest::useTestClasses();

    auto* owner = new bintest::Owner();
    owner->name = u"owner";
    owner->pet = new bintest::Pet();
    owner->pet->owner = owner;
    auto* circle = new bintest::Circle();
    circle->origin = new bintest::Point();

    struct Seed {
        const char* name;
        rt::Array<binser::Serializable*>* roots;
    };
    auto* empty = new rt::Array<binser::Serializable*>();
    empty->push(new bintest::Bag());
    auto* full = new rt::Array<binser::Serializable*>();
    full->push(bintest::fullBag());
    full->push(owner);
    full->push(circle);
    for (const Seed& seed : {Seed{"empty_bag", empty}, Seed{"full", full}}) {
        auto* s = new binser::Serializer();
        s->beginSave();
        for (binser::Serializable* r : *seed.roots) s->addKnownRef(r);
        rt::Bytes* blob = s->endSave();
        fuzzseeds::writeSeed(dir, seed.name, blob);
        fuzzseeds::writeSeed(dir, std::string(seed.name) + "_converted", spoilChecksums(blob));
    }
    return 0;
}
