#include "rt/Digest.h"

#include <mbedtls/md5.h>
#include <mbedtls/sha1.h>
#include <mbedtls/sha256.h>

#include <string>

#include "rt/Error.h"
#include "rt/Gc.h"

namespace rt {

namespace {

// The contexts hold only counters and buffers, so collected unscanned memory can keep them
// and nothing needs releasing when the Digest is collected.
union State {
    mbedtls_md5_context md5;
    mbedtls_sha1_context sha1;
    mbedtls_sha256_context sha256;
};

const unsigned char* bytesOf(const Bytes* data) {
    if (!data) throwNull(u"Null bytes");
    return data->data();
}

std::size_t lengthOf(const Bytes* data) { return static_cast<std::size_t>(data->length()); }

std::string utf8Of(const String& text) {
    if (text.isNull()) throwNull(u"Null string");
    return text.toStdString();
}

// The software hashes only fail on a broken build of the library; a failure must still not
// pass off an unfinished buffer as a digest.
void check(int status, const char16_t* what) {
    if (status != 0) throw Error(String(u"Digest failed: ") + String::fromUnits(what));
}

// Hashed into a local buffer first, so no collection runs while the input is being read.
Bytes* md5Of(const void* data, std::size_t length) {
    unsigned char out[16];
    check(mbedtls_md5_ret(static_cast<const unsigned char*>(data), length, out), u"MD5");
    return Bytes::ofData(out, sizeof out);
}

Bytes* sha1Of(const void* data, std::size_t length) {
    unsigned char out[20];
    check(mbedtls_sha1_ret(static_cast<const unsigned char*>(data), length, out), u"SHA-1");
    return Bytes::ofData(out, sizeof out);
}

Bytes* sha256Of(const void* data, std::size_t length) {
    unsigned char out[32];
    check(mbedtls_sha256_ret(static_cast<const unsigned char*>(data), length, out, 0), u"SHA-256");
    return Bytes::ofData(out, sizeof out);
}

}  // namespace

Bytes* Digest::md5(const Bytes* data) {
    const unsigned char* p = bytesOf(data);
    return md5Of(p, lengthOf(data));
}

Bytes* Digest::sha1(const Bytes* data) {
    const unsigned char* p = bytesOf(data);
    return sha1Of(p, lengthOf(data));
}

Bytes* Digest::sha256(const Bytes* data) {
    const unsigned char* p = bytesOf(data);
    return sha256Of(p, lengthOf(data));
}

String Digest::md5Hex(const Bytes* data) { return hex(md5(data)); }

String Digest::md5Hex(const String& text) {
    std::string s = utf8Of(text);
    return hex(md5Of(s.data(), s.size()));
}

String Digest::sha1Hex(const Bytes* data) { return hex(sha1(data)); }

String Digest::sha1Hex(const String& text) {
    std::string s = utf8Of(text);
    return hex(sha1Of(s.data(), s.size()));
}

String Digest::sha256Hex(const Bytes* data) { return hex(sha256(data)); }

String Digest::sha256Hex(const String& text) {
    std::string s = utf8Of(text);
    return hex(sha256Of(s.data(), s.size()));
}

String Digest::hex(const Bytes* data) {
    static constexpr char16_t digits[] = u"0123456789abcdef";
    const unsigned char* p = bytesOf(data);
    std::u16string out(static_cast<std::size_t>(data->length()) * 2, u'0');
    for (Int i = 0; i < data->length(); i++) {
        out[2 * static_cast<std::size_t>(i)] = digits[p[i] >> 4];
        out[2 * static_cast<std::size_t>(i) + 1] = digits[p[i] & 15];
    }
    return String::fromUnits(out.data(), static_cast<Int>(out.size()));
}

Digest::Digest(Kind kind) : kind_(kind) {
    auto* s = static_cast<State*>(gcAllocAtomic(sizeof(State)));
    switch (kind) {
    case Kind::Md5:
        mbedtls_md5_init(&s->md5);
        check(mbedtls_md5_starts_ret(&s->md5), u"MD5");
        break;
    case Kind::Sha1:
        mbedtls_sha1_init(&s->sha1);
        check(mbedtls_sha1_starts_ret(&s->sha1), u"SHA-1");
        break;
    case Kind::Sha256:
        mbedtls_sha256_init(&s->sha256);
        check(mbedtls_sha256_starts_ret(&s->sha256, 0), u"SHA-256");
        break;
    }
    state = s;
}

void Digest::update(const Bytes* data) {
    const unsigned char* p = bytesOf(data);
    feed(p, lengthOf(data));
}

void Digest::update(const Bytes* data, Int pos, Int count) {
    const unsigned char* p = bytesOf(data);
    if (pos < 0 || count < 0 || pos > data->length() - count) throw Error(ErrorKind::OutOfRange, u"Outside bounds");
    feed(p + pos, static_cast<std::size_t>(count));
}

void Digest::update(const String& text) {
    std::string s = utf8Of(text);
    feed(s.data(), s.size());
}

Bytes* Digest::finish() {
    if (finished) throw Error(u"Digest already finished");
    finished = true;
    auto* s = static_cast<State*>(state);
    unsigned char out[32];
    std::size_t size = 0;
    switch (kind_) {
    case Kind::Md5:
        size = 16;
        check(mbedtls_md5_finish_ret(&s->md5, out), u"MD5");
        break;
    case Kind::Sha1:
        size = 20;
        check(mbedtls_sha1_finish_ret(&s->sha1, out), u"SHA-1");
        break;
    case Kind::Sha256:
        size = 32;
        check(mbedtls_sha256_finish_ret(&s->sha256, out), u"SHA-256");
        break;
    }
    return Bytes::ofData(out, size);
}

void Digest::feed(const void* data, std::size_t length) {
    if (finished) throw Error(u"Digest already finished");
    auto* s = static_cast<State*>(state);
    auto* p = static_cast<const unsigned char*>(data);
    switch (kind_) {
    case Kind::Md5: check(mbedtls_md5_update_ret(&s->md5, p, length), u"MD5"); break;
    case Kind::Sha1: check(mbedtls_sha1_update_ret(&s->sha1, p, length), u"SHA-1"); break;
    case Kind::Sha256: check(mbedtls_sha256_update_ret(&s->sha256, p, length), u"SHA-256"); break;
    }
}

}  // namespace rt
