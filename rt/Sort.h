#pragma once
// Stable sort over collected memory. std::stable_sort would hide pointers in a malloc'd
// buffer; this merge sort's buffer is collected memory the collector scans.
#include <type_traits>

#include "rt/Gc.h"
#include "rt/Types.h"

namespace rt {

// `less(a, b)` answers whether a must come before b; equal elements keep their order.
template <class T, class Less>
void stableSort(T* data, Int count, Less less) {
    if (count < 2) return;
    if (count <= 16) {  // insertion sort: stable, and cheapest on short runs
        for (Int i = 1; i < count; i++) {
            T v = data[i];
            Int j = i;
            while (j > 0 && less(v, data[j - 1])) {
                data[j] = data[j - 1];
                j--;
            }
            data[j] = v;
        }
        return;
    }
    constexpr bool atomic = std::is_arithmetic_v<T> || std::is_enum_v<T>;
    T* tmp = static_cast<T*>(atomic ? gcAllocAtomic(sizeof(T) * count) : gcAlloc(sizeof(T) * count));
    Int mid = count / 2;
    stableSort(data, mid, less);
    stableSort(data + mid, count - mid, less);
    Int i = 0, j = mid, k = 0;
    while (i < mid && j < count) tmp[k++] = less(data[j], data[i]) ? data[j++] : data[i++];
    while (i < mid) tmp[k++] = data[i++];
    while (j < count) tmp[k++] = data[j++];
    for (Int x = 0; x < count; x++) data[x] = tmp[x];
}

}  // namespace rt
