#pragma once
// The collector: every object of the system lives in its heap and is never freed by hand.
// Threads that SDL, OpenAL or libuv create never touch collected memory.
#include <cstddef>

namespace rt {

// Starts the collector (parallel markers, pre-sized heap). Call once, first thing in main;
// calling it again does nothing.
void init(std::size_t initialHeapBytes = 64u << 20);

// Scanned, collected memory: may hold pointers to other collected objects.
void* gcAlloc(std::size_t bytes);
// Unscanned, collected memory: text, pixels, samples. Never store pointers in it.
void* gcAllocAtomic(std::size_t bytes);
// Scanned, never collected: for the rare owner that lives outside the collected heap.
void* gcAllocRoot(std::size_t bytes);
void gcFreeRoot(void* p);

// A full, stop-the-world collection.
void collect();
// Bytes of the heap in use after the last collection, and the heap's total size.
std::size_t heapBytesInUse();
std::size_t heapSize();

}  // namespace rt
