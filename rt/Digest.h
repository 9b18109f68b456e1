#pragma once
// Message digests (MD5, SHA-1, SHA-256) of byte buffers and of text: save-file checksums,
// message ids of translated texts, shader signatures. Text is hashed as its UTF-8 bytes; hex
// forms are lower-case. A Digest object hashes a large input fed in pieces.
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace rt {

class Digest : public Object {
public:
    enum class Kind { Md5, Sha1, Sha256 };

    // -- whole buffers --
    static Bytes* md5(const Bytes* data);     // 16 bytes
    static Bytes* sha1(const Bytes* data);    // 20 bytes
    static Bytes* sha256(const Bytes* data);  // 32 bytes
    static String md5Hex(const Bytes* data);
    static String md5Hex(const String& text);
    static String sha1Hex(const Bytes* data);
    static String sha1Hex(const String& text);
    static String sha256Hex(const Bytes* data);
    static String sha256Hex(const String& text);
    // Two lower-case hex digits per byte.
    static String hex(const Bytes* data);

    // -- piece by piece --
    explicit Digest(Kind kind);
    Kind kind() const { return kind_; }
    void update(const Bytes* data);
    void update(const Bytes* data, Int pos, Int count);
    void update(const String& text);
    // The digest of everything fed so far. The object is spent afterwards: a further update
    // or finish is refused, so a half-reused context never yields a wrong digest silently.
    Bytes* finish();

private:
    void feed(const void* data, std::size_t length);
    Kind kind_ = Kind::Sha1;
    void* state = nullptr;  // the library's context: plain words, in unscanned collected memory
    bool finished = false;
};

}  // namespace rt
