// Writes the fuzz target's seed corpus: valid blobs of the test classes, each also with its
// schema checksums spoiled so that loading converts every object through the old-schema path.
#include <cstdio>
#include <string>

#include "TestClasses.h"
#include "binser/Serializer.h"
#include "rt/Bytes.h"
#include "rt/Gc.h"

namespace {

void writeFile(const std::string& path, const rt::Bytes* b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fwrite(b->data(), 1, static_cast<std::size_t>(b->length()), f);
    std::fclose(f);
}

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    rt::init();
    bintest::useTestClasses();
    std::string dir = argv[1];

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
        writeFile(dir + "/" + seed.name, blob);
        writeFile(dir + "/" + seed.name + "_converted", spoilChecksums(blob));
    }
    return 0;
}
