#include "binser/Serializable.h"

#include <cstdint>

#include "binser/Serializer.h"

namespace binser {

namespace {

std::uintptr_t blankStart = 0;
std::uintptr_t blankEnd = 0;
int noIdsDepth = 0;

}  // namespace

Serializable::Serializable() {
    auto self = reinterpret_cast<std::uintptr_t>(this);
    if (self >= blankStart && self < blankEnd) {
        blankStart = blankEnd = 0;
        return;
    }
    if (noIdsDepth > 0) return;
    __uid = Serializer::nextUid();
}

void Serializable::beginBlank(const void* memory, std::size_t bytes) {
    blankStart = reinterpret_cast<std::uintptr_t>(memory);
    blankEnd = blankStart + bytes;
}

void Serializable::endBlank() { blankStart = blankEnd = 0; }

Serializable::NoIds::NoIds() { noIdsDepth++; }

Serializable::NoIds::~NoIds() { noIdsDepth--; }

}  // namespace binser
