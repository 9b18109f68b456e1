#pragma once
// A fixed-capacity circular queue with an iteration cursor and a callback when it fills up: the
// log keeps its lines in one until they are written out. A buffer of `size` slots holds at most
// size - 1 values; at every push while full the oldest value is dropped.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

template <class T>
class RingBuffer : public rt::Object {
public:
    // -- life cycle --
    explicit RingBuffer(rt::Int size) : size(size), vector(new rt::Array<T>(size)) {}

    // -- filling --
    void push(const T& value) {
        vector->set(indexEnd, value);
        incrementEnd();
        if (indexEnd == indexStart) {
            incrementStart();  // was full: the oldest value goes
            onBufferFull();
        } else if (precedes(indexEnd, indexStart)) {
            onBufferFull();  // has just become full
        }
    }
    // Empties the buffer and puts the cursor at the new start, so the next iteration begins
    // with the first value pushed after this call.
    void reset() {
        indexStart = indexEnd;
        curIndex = indexStart;
    }

    // -- iterating, oldest first --
    // False once the cursor reaches the end, and then rewinds the cursor to the oldest value.
    bool hasNext() {
        if (curIndex != indexEnd) return true;
        curIndex = indexStart;
        return false;
    }
    T next() {
        T v = vector->get(curIndex);
        incrementCurIndex();
        return v;
    }

    // -- positions --
    void incrementStart() {
        indexStart = advance(indexStart);
        curIndex = indexStart;
    }
    void incrementEnd() { indexEnd = advance(indexEnd); }
    void incrementCurIndex() { curIndex = advance(curIndex); }
    // Whether slot i comes just before slot j, cyclically.
    bool precedes(rt::Int i, rt::Int j) const { return i == (j == 0 ? size : j) - 1; }
    // Values held now.
    rt::Int count() const { return indexEnd >= indexStart ? indexEnd - indexStart : indexEnd + size - indexStart; }

    rt::Int size = 0;
    rt::Array<T>* vector = nullptr;
    rt::Int indexStart = 0;  // slot of the oldest value
    rt::Int indexEnd = 0;    // slot the next push fills
    rt::Int curIndex = 0;    // iteration cursor
    rt::Fn<void()> onBufferFull = [] {};

private:
    rt::Int advance(rt::Int i) const { return i + 1 >= size ? 0 : i + 1; }
};

}  // namespace tool
