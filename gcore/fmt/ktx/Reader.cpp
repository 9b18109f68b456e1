#include "gcore/fmt/ktx/Reader.h"

#include "gcore/Pixels.h"
#include "gcore/fmt/ktx/Data.h"
#include "rt/Error.h"

namespace gcore::fmt::ktx {

namespace {

rt::String hex(rt::Int v) {
    static const char16_t* DIGITS = u"0123456789ABCDEF";
    char16_t buf[8];
    rt::Int n = 0;
    auto u = static_cast<rt::UInt>(v);
    do {
        buf[n++] = DIGITS[u & 15];
        u >>= 4;
    } while (u);
    char16_t out[8];
    for (rt::Int k = 0; k < n; k++) out[k] = buf[n - 1 - k];
    return rt::String::fromUnits(out, n);
}

rt::Int max1(rt::Int v) { return v < 1 ? 1 : v; }

}  // namespace

const std::uint8_t Reader::IDENTIFIER[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};

bool Reader::checkIdentifier() {
    for (std::uint8_t b : IDENTIFIER)
        if (i->readByte() != b) return false;  // stops at the first mismatch
    return true;
}

std::optional<HeaderSize> Reader::readHeader() {
    if (!checkIdentifier()) return std::nullopt;
    i->bigEndian = i->readInt32() != 0x04030201;
    for (int k = 0; k < 5; k++) i->readInt32();
    HeaderSize s;
    s.width = i->readInt32();
    s.height = i->readInt32();
    s.depth = i->readInt32();
    return s;
}

PixelFormat Reader::getPixelFormat(rt::Int glType, rt::Int glInternalFormat) {
    switch (glType) {
        case 0x8034: return PixelFormat::GL_UNSIGNED_SHORT_5_5_5_1_;
        case 0x8033: return PixelFormat::GL_UNSIGNED_SHORT_4_4_4_4_;
        case 0: break;
        default: throw rt::Error(rt::String(u"[KTX] Unsupported glType 0x") + hex(glType));
    }
    switch (glInternalFormat) {
        case 0x8C00: return PixelFormat::GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG_;
        case 0x8C02: return PixelFormat::GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG_;
        case 0x8D64: return PixelFormat::GL_COMPRESSED_RGB8_ETC1_;
        case 0x9274: return PixelFormat::GL_COMPRESSED_RGB8_ETC2_;
        case 0x9276: return PixelFormat::GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2_;
        case 0x9278: return PixelFormat::GL_COMPRESSED_RGBA8_ETC2_EAC_;
        case 0x93B2: return PixelFormat::GL_COMPRESSED_RGBA_ASTC_5x5_;
        case 0x93B4: return PixelFormat::GL_COMPRESSED_RGBA_ASTC_6x6_;
        default: throw rt::Error(rt::String(u"[KTX] Unsupported glInternalFormat 0x") + hex(glInternalFormat));
    }
}

Data* Reader::read() {
    if (!checkIdentifier()) throw rt::Error(u"Invalid header");
    i->bigEndian = i->readInt32() != 0x04030201;
    rt::Int glType = i->readInt32();
    rt::Int glTypeSize = i->readInt32();
    rt::Int glFormat = i->readInt32();
    rt::Int glInternalFormat = i->readInt32();
    i->readInt32();  // glBaseInternalFormat
    rt::Int pixelWidth = i->readInt32();
    rt::Int pixelHeight = i->readInt32();
    rt::Int pixelDepth = i->readInt32();
    rt::Int numberOfArrayElements = i->readInt32();
    rt::Int numberOfFaces = i->readInt32();
    rt::Int numberOfMipmapLevels = i->readInt32();
    rt::Int bytesOfKeyValueData = i->readInt32();
    if (bytesOfKeyValueData < 0) throw rt::Error(u"Invalid header");
    i->skip(bytesOfKeyValueData);

    if (glTypeSize != 1 && glTypeSize != 2 && glTypeSize != 4)
        throw rt::Error(rt::String(u"[KTX] Unsupported glTypeSize \"") + rt::String::ofInt(glTypeSize) + u"\".");
    if ((glType == 0 || glFormat == 0) && (glType != 0 || glFormat != 0))
        throw rt::Error(u"[KTX] glType and glFormat must be zero. Broken compression?");
    if (pixelWidth == 0 || (pixelDepth >= 1 && pixelHeight == 0))
        throw rt::Error(u"[KTX] texture must have width or height if it has depth.");
    if (numberOfFaces != 1 && numberOfFaces != 6) throw rt::Error(u"[KTX] numberOfFaces must be either 1 or 6");
    if (numberOfFaces == 6 && (pixelDepth != 0 || pixelHeight < 1)) throw rt::Error(u"[KTX] cubemap needs 2D faces.");
    // Sizes come from the file: refuse what no texture of the game could be before allocating.
    Pixels::checkedSize(max1(pixelWidth), max1(pixelHeight), 1);
    if (numberOfMipmapLevels < 0 || numberOfMipmapLevels > 32 || numberOfArrayElements < 0 || pixelDepth < 0)
        throw rt::Error(u"Invalid header");

    auto* d = new Data();
    d->format = getPixelFormat(glType, glInternalFormat);
    d->width = pixelWidth;
    d->height = pixelHeight;
    d->depth = pixelDepth;
    d->numberOfMipmapLevels = numberOfMipmapLevels == 0 ? 1 : numberOfMipmapLevels;
    bool threeD = pixelDepth >= 1;
    for (rt::Int level = 0; level < d->numberOfMipmapLevels; level++) {
        auto* m = new Mip();
        m->width = max1(max1(pixelWidth) >> level);
        m->height = max1(max1(pixelHeight) >> level);
        m->depth = max1(max1(pixelDepth) >> level);
        if (numberOfArrayElements >= 1) {
            if (threeD)
                m->depth = numberOfArrayElements;
            else
                m->height = numberOfArrayElements;
        }
        rt::Int imageSize = i->readInt32();
        rt::Int padded = imageSize + ((4 - (imageSize & 3)) & 3);
        if (imageSize < 0 || padded < 0) throw rt::Error(u"Invalid header");
        // Never allocate more than the input can still hold.
        rt::Float left = i->length() >= 0 ? i->length() - i->tell() : -1;
        if (left >= 0 && static_cast<rt::Float>(padded) * numberOfFaces > left) throw rt::Error(u"Eof");
        for (rt::Int face = 0; face < numberOfFaces; face++) m->faces->push(i->read(padded));
        d->mips->push(m);
    }
    if (glType == 0) d->flags->push(g3d::mat::TextureFlags::CompressedTexture);
    if (d->numberOfMipmapLevels >= 2) {
        d->flags->push(g3d::mat::TextureFlags::MipMapped);
        d->flags->push(g3d::mat::TextureFlags::ManualMipMapGen);
    }
    return d;
}

}  // namespace gcore::fmt::ktx
