#include "rt/Zlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "rt/Bytes.h"
#include "rt/Error.h"

namespace {

rt::Bytes* randomBytes(rt::Int n, unsigned seed) {
    std::mt19937 rng(seed);
    rt::Bytes* b = rt::Bytes::alloc(n);
    for (rt::Int i = 0; i < n; i++) b->set(i, static_cast<std::uint8_t>(rng()));
    return b;
}

// A short phrase over and over, like the tiles of a map layer.
rt::Bytes* repetitiveBytes(rt::Int n) {
    static const char phrase[] = "wall wall floor door wall ";
    rt::Bytes* b = rt::Bytes::alloc(n);
    for (rt::Int i = 0; i < n; i++) b->set(i, static_cast<std::uint8_t>(phrase[i % (sizeof phrase - 1)]));
    return b;
}

rt::Bytes* concat(const rt::Bytes* a, const rt::Bytes* b) {
    rt::Bytes* out = rt::Bytes::alloc(a->length() + b->length());
    out->blit(0, a, 0, a->length());
    out->blit(a->length(), b, 0, b->length());
    return out;
}

// A gzip member made by the library's own gzip writer, independent of the code under test.
rt::Bytes* gzipOf(const rt::Bytes* data) {
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    rt::Bytes* out = rt::Bytes::alloc(static_cast<rt::Int>(deflateBound(&s, static_cast<uLong>(data->length())) + 32));
    s.next_in = const_cast<Bytef*>(data->data());
    s.avail_in = static_cast<uInt>(data->length());
    s.next_out = out->data();
    s.avail_out = static_cast<uInt>(out->length());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    rt::Int n = static_cast<rt::Int>(s.total_out);
    deflateEnd(&s);
    return out->sub(0, n);
}

struct Sample {
    const char* name;
    rt::Bytes* data;
};

// Expects the call to throw an rt::Error whose text contains `part`.
template <class F>
void expectError(F f, const char* part) {
    try {
        f();
        ADD_FAILURE() << "no error, expected one containing: " << part;
    } catch (const rt::Error& e) {
        EXPECT_NE(std::strstr(e.what(), part), nullptr) << e.what();
    }
}

}  // namespace

TEST(rt_Zlib, RoundTripsEveryFormatAndLevel) {
    const Sample samples[] = {
        {"empty", rt::Bytes::alloc(0)},
        {"one byte", rt::Bytes::ofText(u"x")},
        {"small", rt::Bytes::ofText(u"Hello, hello, héllo!")},
        {"random 1 MB", randomBytes(1 << 20, 1)},
        {"repetitive 1 MB", repetitiveBytes(1 << 20)},
    };
    for (const Sample& s : samples) {
        for (rt::Int level : {0, 1, 6, 9, -1}) {
            SCOPED_TRACE(testing::Message() << s.name << " level " << level);
            EXPECT_TRUE(rt::Zlib::uncompress(rt::Zlib::compress(s.data, level))->equals(s.data));
            EXPECT_TRUE(rt::Zlib::inflateRaw(rt::Zlib::deflateRaw(s.data, level))->equals(s.data));
            // A zlib stream is recognised when decoding gzip.
            EXPECT_TRUE(rt::Zlib::gunzip(rt::Zlib::compress(s.data, level))->equals(s.data));
        }
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(rt::Zlib::gunzip(gzipOf(s.data))->equals(s.data));
    }
}

TEST(rt_Zlib, CompressionLevelMatters) {
    rt::Bytes* data = repetitiveBytes(1 << 20);
    rt::Int stored = rt::Zlib::compress(data, 0)->length();
    rt::Int best = rt::Zlib::compress(data, 9)->length();
    EXPECT_GT(stored, data->length());  // stored blocks add their headers
    EXPECT_LT(best, data->length() / 200);
    // Random data does not shrink, and the output still fits whatever the level.
    rt::Bytes* noise = randomBytes(1 << 20, 2);
    EXPECT_GE(rt::Zlib::compress(noise, 9)->length(), noise->length());
    for (rt::Int bad : {-2, 10}) {
        expectError([&] { rt::Zlib::compress(data, bad); }, "Invalid compression level");
        expectError([&] { rt::Zlib::deflateRaw(data, bad); }, "Invalid compression level");
    }
}

TEST(rt_Zlib, WrapsStreamsInTheirOwnFormat) {
    rt::Bytes* data = rt::Bytes::ofText(u"The same text, wrapped three ways. The same text.");
    rt::Bytes* z = rt::Zlib::compress(data, 9);
    // The zlib header for the best level, and the Adler-32 of the data big-endian at the end.
    EXPECT_EQ(z->get(0), 0x78);
    EXPECT_EQ(z->get(1), 0xDA);
    rt::UInt adler = rt::Zlib::adler32(data);
    rt::Int n = z->length();
    EXPECT_EQ(static_cast<rt::UInt>(z->get(n - 4)) << 24 | static_cast<rt::UInt>(z->get(n - 3)) << 16 |
                  static_cast<rt::UInt>(z->get(n - 2)) << 8 | z->get(n - 1),
              adler);
    // Between them lies the bare stream that the raw functions read and write.
    EXPECT_TRUE(rt::Zlib::inflateRaw(z->sub(2, n - 6))->equals(data));
    EXPECT_TRUE(rt::Zlib::deflateRaw(data, 9)->equals(z->sub(2, n - 6)));
    // One format is not taken for another.
    expectError([&] { rt::Zlib::uncompress(rt::Zlib::deflateRaw(data)); }, "Invalid zlib data");
    expectError([&] { rt::Zlib::uncompress(gzipOf(data)); }, "Invalid zlib data: incorrect header check");
    expectError([&] { rt::Zlib::gunzip(rt::Zlib::deflateRaw(data)); }, "Invalid gzip data");
}

TEST(rt_Zlib, GunzipsAMemberWithAFileName) {
    // "hello gzip\n" as the gzip tool writes it: name "hello.txt", a time stamp, then the data.
    const unsigned char member[] = {0x1f, 0x8b, 0x08, 0x08, 0x00, 0xe1, 0x0b, 0x5e, 0x00, 0x03, 0x68, 0x65, 0x6c, 0x6c,
                                    0x6f, 0x2e, 0x74, 0x78, 0x74, 0x00, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0x48, 0xaf,
                                    0xca, 0x2c, 0xe0, 0x02, 0x00, 0x39, 0x7c, 0x63, 0x56, 0x0b, 0x00, 0x00, 0x00};
    rt::Bytes* gz = rt::Bytes::ofData(member, sizeof member);
    EXPECT_EQ(rt::Zlib::gunzip(gz)->toText(), rt::String(u"hello gzip\n"));
    // The trailer's CRC-32 and length guard the data.
    rt::Bytes* badCrc = gz->sub(0, gz->length());
    badCrc->set(gz->length() - 8, badCrc->get(gz->length() - 8) ^ 1);
    expectError([&] { rt::Zlib::gunzip(badCrc); }, "Invalid gzip data: incorrect data check");
    rt::Bytes* badLength = gz->sub(0, gz->length());
    badLength->set(gz->length() - 4, 12);
    expectError([&] { rt::Zlib::gunzip(badLength); }, "Invalid gzip data: incorrect length check");
}

TEST(rt_Zlib, RefusesTruncatedInput) {
    rt::Bytes* data = randomBytes(5000, 3);
    struct Form {
        const char* name;
        rt::Bytes* stream;
        rt::Bytes* (*decode)(const rt::Bytes*, rt::Int);
        const char* error;
    };
    const Form forms[] = {
        {"zlib", rt::Zlib::compress(data), rt::Zlib::uncompress, "Invalid zlib data"},
        {"raw", rt::Zlib::deflateRaw(data), rt::Zlib::inflateRaw, "Invalid deflate data"},
        {"gzip", gzipOf(data), rt::Zlib::gunzip, "Invalid gzip data"},
    };
    for (const Form& f : forms) {
        rt::Int n = f.stream->length();
        // Cut inside the header, the data, and the last byte (the checksum trailer, or the
        // final bits of a bare stream).
        for (rt::Int keep : {0, 1, 2, n / 2, n - 1}) {
            SCOPED_TRACE(testing::Message() << f.name << " keeping " << keep << " of " << n);
            expectError([&] { f.decode(f.stream->sub(0, keep), 0x7FFFFFFF); }, f.error);
        }
        expectError([&] { f.decode(f.stream->sub(0, n / 2), 0x7FFFFFFF); }, "unexpected end of data");
    }
}

TEST(rt_Zlib, RefusesOutputBeyondTheGivenLimit) {
    // 1 MB of zeros packs into about a kilobyte: the limit, not the input size, bounds the output.
    rt::Bytes* data = rt::Bytes::alloc(1 << 20);
    struct Form {
        const char* name;
        rt::Bytes* stream;
        rt::Bytes* (*decode)(const rt::Bytes*, rt::Int);
    };
    const Form forms[] = {
        {"zlib", rt::Zlib::compress(data), rt::Zlib::uncompress},
        {"raw", rt::Zlib::deflateRaw(data), rt::Zlib::inflateRaw},
        {"gzip", gzipOf(data), rt::Zlib::gunzip},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        ASSERT_LT(f.stream->length(), 4096);
        EXPECT_TRUE(f.decode(f.stream, 1 << 20)->equals(data));
        for (rt::Int limit : {0, 1000, (1 << 20) - 1})
            expectError([&] { f.decode(f.stream, limit); }, "inflated data too large");
    }
}

TEST(rt_Zlib, RefusesCorruptInputWithTheLibrarysReason) {
    rt::Bytes* data = repetitiveBytes(10000);
    rt::Bytes* z = rt::Zlib::compress(data);
    rt::Int n = z->length();

    rt::Bytes* badHeader = z->sub(0, n);
    badHeader->set(1, badHeader->get(1) ^ 1);
    expectError([&] { rt::Zlib::uncompress(badHeader); }, "Invalid zlib data: incorrect header check");

    rt::Bytes* badAdler = z->sub(0, n);
    badAdler->set(n - 1, badAdler->get(n - 1) ^ 0x80);
    expectError([&] { rt::Zlib::uncompress(badAdler); }, "Invalid zlib data: incorrect data check");

    // Block type 3 does not exist.
    const unsigned char badBlock[] = {0x07, 0x00};
    expectError([&] { rt::Zlib::inflateRaw(rt::Bytes::ofData(badBlock, sizeof badBlock)); },
                "Invalid deflate data: invalid block type");

    EXPECT_THROW(rt::Zlib::uncompress(nullptr), rt::Error);
    EXPECT_THROW(rt::Zlib::compress(nullptr), rt::Error);
}

TEST(rt_Zlib, IgnoresBytesAfterTheStreamEnds) {
    rt::Bytes* data = rt::Bytes::ofText(u"payload");
    rt::Bytes* tail = rt::Bytes::ofText(u"more records follow");
    EXPECT_TRUE(rt::Zlib::uncompress(concat(rt::Zlib::compress(data), tail))->equals(data));
    EXPECT_TRUE(rt::Zlib::inflateRaw(concat(rt::Zlib::deflateRaw(data), tail))->equals(data));
    EXPECT_TRUE(rt::Zlib::gunzip(concat(gzipOf(data), tail))->equals(data));
}

TEST(rt_Zlib, ChecksumsMatchKnownValuesAndContinue) {
    rt::Bytes* digits = rt::Bytes::ofText(u"123456789");
    EXPECT_EQ(rt::Zlib::crc32(digits), 0xCBF43926u);
    EXPECT_EQ(rt::Zlib::adler32(rt::Bytes::ofText(u"Wikipedia")), 0x11E60398u);
    EXPECT_EQ(rt::Zlib::crc32(rt::Bytes::alloc(0)), 0u);
    EXPECT_EQ(rt::Zlib::adler32(rt::Bytes::alloc(0)), 1u);
    // A running value carried over pieces equals the value of the whole.
    rt::Bytes* big = randomBytes(100000, 4);
    for (rt::Int cut : {0, 1, 5552, 50000, 99999}) {
        rt::Bytes* a = big->sub(0, cut);
        rt::Bytes* b = big->sub(cut, big->length() - cut);
        EXPECT_EQ(rt::Zlib::crc32(b, rt::Zlib::crc32(a)), rt::Zlib::crc32(big)) << cut;
        EXPECT_EQ(rt::Zlib::adler32(b, rt::Zlib::adler32(a)), rt::Zlib::adler32(big)) << cut;
    }
    EXPECT_THROW(rt::Zlib::crc32(nullptr), rt::Error);
}
