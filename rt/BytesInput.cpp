#include "rt/BytesInput.h"

#include <cstring>

#include "rt/Error.h"

namespace rt {

BytesInput::BytesInput(const Bytes* b, Int pos, Int len) : bytes(b) {
    if (!b) throwNull(u"Null bytes");
    if (len < 0) len = b->length() - pos;
    if (pos < 0 || len < 0 || pos > b->length() - len) throwOutOfRange(pos, b->length());
    start = position = pos;
    end = pos + len;
}

Int BytesInput::readByte() {
    if (position >= end) eof();
    return bytes->data()[position++];
}

Int BytesInput::readBytes(Bytes* buf, Int pos, Int len) {
    if (pos < 0 || len < 0 || pos > buf->length() - len) throwOutOfRange(pos, buf->length());
    if (len == 0) return 0;
    if (position >= end) eof();
    Int k = len < end - position ? len : end - position;
    std::memcpy(buf->data() + pos, bytes->data() + position, static_cast<std::size_t>(k));
    position += k;
    return k;
}

void BytesInput::skip(Int n) {
    if (n < 0) throw Error(u"Negative skip");
    if (n > end - position) {
        position = end;
        eof();
    }
    position += n;
}

bool BytesInput::seek(Float p) {
    if (!(p >= 0) || p > end - start) return false;
    position = start + static_cast<Int>(p);
    return true;
}

}  // namespace rt
