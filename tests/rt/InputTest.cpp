#include "rt/Input.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "rt/BytesInput.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileInput.h"
#include "support/Errors.h"

namespace {

rt::Bytes* bytesOf(std::initializer_list<int> v) {
    rt::Bytes* b = rt::Bytes::alloc(static_cast<rt::Int>(v.size()));
    rt::Int i = 0;
    for (int x : v) b->set(i++, static_cast<std::uint8_t>(x));
    return b;
}

using vvtest::errorOf;

}  // namespace

TEST(rt_Input, ReadsNumbersInEitherByteOrder) {
    rt::Bytes* b = bytesOf({0x01, 0x02, 0x03, 0x04, 0xFF, 0xFE});
    auto* le = new rt::BytesInput(b);
    EXPECT_EQ(le->readInt32(), 0x04030201);
    EXPECT_EQ(le->readInt16(), -257);  // FE FF
    auto* be = new rt::BytesInput(b);
    be->bigEndian = true;
    EXPECT_EQ(be->readInt32(), 0x01020304);
    EXPECT_EQ(be->readUInt16(), 0xFFFE);

    // 1.5 as a double, little-endian, then as a 32-bit float.
    auto* d = new rt::BytesInput(bytesOf({0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0xC0, 0x3F}));
    EXPECT_EQ(d->readDouble(), 1.5);
    EXPECT_EQ(d->readFloat(), 1.5);
}

TEST(rt_Input, CutOffDataEndsInEof) {
    rt::Bytes* b = bytesOf({1, 2, 3});
    EXPECT_EQ(errorOf([&] { (new rt::BytesInput(b))->readInt32(); }), "Eof");
    EXPECT_EQ(errorOf([&] { (new rt::BytesInput(b))->skip(4); }), "Eof");
    EXPECT_EQ(errorOf([&] { (new rt::BytesInput(b))->read(4); }), "Eof");
    auto* in = new rt::BytesInput(b, 1, 2);  // a window of the buffer
    EXPECT_EQ(in->length(), 2);
    in->skip(2);
    EXPECT_EQ(in->remaining(), 0);
    EXPECT_EQ(errorOf([&] { in->readByte(); }), "Eof");
}

TEST(rt_Input, FileInputSeeksAndReadsPastNothing) {
    char path[] = "/tmp/vv-input-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "PAK\x01zz", 6), 6);
    close(fd);
    rt::FileInput* f = rt::FileInput::open(rt::String::fromUtf8(path));
    EXPECT_EQ(f->length(), 6);
    EXPECT_EQ(f->readString(3).toStdString(), "PAK");
    EXPECT_TRUE(f->seek(5));
    EXPECT_EQ(f->readByte(), 'z');
    EXPECT_EQ(errorOf([&] { f->readByte(); }), "Eof");
    EXPECT_FALSE(f->seek(7));
    EXPECT_FALSE(f->seek(-1));
    f->close();
    unlink(path);
    EXPECT_EQ(errorOf([&] { rt::FileInput::open(u"/nonexistent/x.pak"); }).rfind("Can't open /nonexistent/x.pak", 0), 0u);
}
