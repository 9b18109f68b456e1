#include "rt/Digest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "rt/Bytes.h"
#include "rt/Error.h"

namespace {

struct Vector {
    const char* name;
    const char* text;  // UTF-8
    rt::Int repeat;    // times the text is repeated to make the input
    const char16_t* md5;
    const char16_t* sha1;
    const char16_t* sha256;

    rt::Bytes* input() const {
        const rt::Int n = static_cast<rt::Int>(std::strlen(text));
        rt::Bytes* b = rt::Bytes::alloc(n * repeat);
        for (rt::Int i = 0; i < repeat; i++) std::memcpy(b->data() + i * n, text, static_cast<std::size_t>(n));
        return b;
    }
};

// Published test vectors: the empty message, "abc", a message filling two SHA blocks after
// padding, one million 'a', and the two UTF-8 bytes of "é".
const Vector vectors[] = {
    {"empty", "", 1, u"d41d8cd98f00b204e9800998ecf8427e", u"da39a3ee5e6b4b0d3255bfef95601890afd80709",
     u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", 1, u"900150983cd24fb0d6963f7d28e17f72", u"a9993e364706816aba3e25717850c26c9cd0d89d",
     u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1, u"8215ef0796a20bcaaae116d3876c664a",
     u"84983e441c3bd26ebaae4aa1f95129e5e54670f1", u"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"million a", "a", 1000000, u"7707d6ae4e027c70eea2a935c2296f21", u"34aa973cd4c4daa4f61eeb2bdbad27316534016f",
     u"cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {"e acute", "\xC3\xA9", 1, u"66ddcd97cfdeabb2f6fb8a999b4bc76f", u"bf15be717ac1b080b4f1c456692825891ff5073d",
     u"4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},
};

}  // namespace

TEST(rt_Digest, MatchesKnownVectors) {
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.name);
        rt::Bytes* input = v.input();
        EXPECT_EQ(rt::Digest::md5Hex(input), rt::String::fromUnits(v.md5));
        EXPECT_EQ(rt::Digest::sha1Hex(input), rt::String::fromUnits(v.sha1));
        EXPECT_EQ(rt::Digest::sha256Hex(input), rt::String::fromUnits(v.sha256));
        // The raw forms are the same digests, byte for byte.
        EXPECT_EQ(rt::Digest::hex(rt::Digest::md5(input)), rt::String::fromUnits(v.md5));
        EXPECT_EQ(rt::Digest::sha1(input)->length(), 20);
        EXPECT_EQ(rt::Digest::hex(rt::Digest::sha1(input)), rt::String::fromUnits(v.sha1));
        EXPECT_EQ(rt::Digest::hex(rt::Digest::sha256(input)), rt::String::fromUnits(v.sha256));
    }
}

TEST(rt_Digest, HashesTextAsUtf8) {
    // "é" is one UTF-16 unit but two UTF-8 bytes; the text form must hash the latter.
    for (const Vector& v : vectors) {
        if (v.repeat != 1) continue;
        rt::String text = rt::String::fromUtf8(v.text);
        SCOPED_TRACE(v.name);
        EXPECT_EQ(rt::Digest::md5Hex(text), rt::String::fromUnits(v.md5));
        EXPECT_EQ(rt::Digest::sha1Hex(text), rt::String::fromUnits(v.sha1));
        EXPECT_EQ(rt::Digest::sha256Hex(text), rt::String::fromUnits(v.sha256));
    }
    EXPECT_EQ(rt::Digest::sha1Hex(rt::String(u"é")), rt::String(u"bf15be717ac1b080b4f1c456692825891ff5073d"));
}

TEST(rt_Digest, HexIsLowerCaseTwoDigitsPerByte) {
    const unsigned char raw[] = {0x00, 0x0f, 0xa0, 0xff, 0x5c};
    EXPECT_EQ(rt::Digest::hex(rt::Bytes::ofData(raw, sizeof raw)), rt::String(u"000fa0ff5c"));
    EXPECT_EQ(rt::Digest::hex(rt::Bytes::alloc(0)), rt::String::empty());
}

TEST(rt_Digest, PiecesGiveTheSameDigestAsTheWhole) {
    // Uneven pieces straddle the 64-byte block boundary in every way.
    const rt::Int sizes[] = {1, 63, 64, 65, 127, 1000, 4093};
    for (const Vector& v : vectors) {
        rt::Bytes* input = v.input();
        for (auto kind : {rt::Digest::Kind::Md5, rt::Digest::Kind::Sha1, rt::Digest::Kind::Sha256}) {
            SCOPED_TRACE(testing::Message() << v.name << " kind " << static_cast<int>(kind));
            auto* d = new rt::Digest(kind);
            rt::Int pos = 0;
            for (int i = 0; pos < input->length(); i++) {
                rt::Int n = std::min(sizes[i % 7], input->length() - pos);
                d->update(input, pos, n);
                pos += n;
            }
            const char16_t* want = kind == rt::Digest::Kind::Md5    ? v.md5
                                   : kind == rt::Digest::Kind::Sha1 ? v.sha1
                                                                    : v.sha256;
            EXPECT_EQ(rt::Digest::hex(d->finish()), rt::String::fromUnits(want));
        }
    }
}

TEST(rt_Digest, StreamMixesBytesAndText) {
    auto* d = new rt::Digest(rt::Digest::Kind::Sha256);
    d->update(rt::Bytes::ofText(u"ab"));
    d->update(rt::Bytes::alloc(0));
    d->update(rt::String(u"c"));
    EXPECT_EQ(rt::Digest::hex(d->finish()),
              rt::String(u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(rt_Digest, RefusesMisuse) {
    auto* d = new rt::Digest(rt::Digest::Kind::Sha1);
    rt::Bytes* b = rt::Bytes::ofText(u"abc");
    EXPECT_THROW(d->update(b, 2, 2), rt::Error);
    EXPECT_THROW(d->update(b, -1, 1), rt::Error);
    d->update(b, 0, 3);
    EXPECT_EQ(rt::Digest::hex(d->finish()), rt::String(u"a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_THROW(d->finish(), rt::Error);
    EXPECT_THROW(d->update(b), rt::Error);

    EXPECT_THROW(rt::Digest::sha1(nullptr), rt::Error);
    EXPECT_THROW(rt::Digest::md5Hex(rt::String()), rt::Error);
}
