#include "rt/Gc.h"

#include <gc/gc.h>

#include <cstring>
#include <new>

namespace rt {

void init(std::size_t initialHeapBytes) {
    static bool started = false;
    if (started) return;
    started = true;
    GC_INIT();
    GC_allow_register_threads();
    if (initialHeapBytes > GC_get_heap_size()) GC_expand_hp(initialHeapBytes - GC_get_heap_size());
}

void* gcAlloc(std::size_t bytes) {
    void* p = GC_MALLOC(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

void* gcAllocAtomic(std::size_t bytes) {
    void* p = GC_MALLOC_ATOMIC(bytes);
    if (!p) throw std::bad_alloc();
    // Atomic memory is not cleared by the collector; callers expect zeroed storage.
    std::memset(p, 0, bytes);
    return p;
}

void* gcAllocRoot(std::size_t bytes) {
    void* p = GC_MALLOC_UNCOLLECTABLE(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

void gcFreeRoot(void* p) {
    if (p) GC_FREE(p);
}

void collect() { GC_gcollect(); }

std::size_t heapBytesInUse() { return GC_get_heap_size() - GC_get_free_bytes(); }

std::size_t heapSize() { return GC_get_heap_size(); }

}  // namespace rt
