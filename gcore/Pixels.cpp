#include "gcore/Pixels.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "rt/Error.h"

namespace gcore {

namespace {

rt::Int nextPow2(rt::Int v) {
    if (v <= 0) return 0;
    rt::Int p = 1;
    while (p < v) p <<= 1;
    return p;
}

rt::UInt readLE(const std::uint8_t* p) {
    return static_cast<rt::UInt>(p[0]) | static_cast<rt::UInt>(p[1]) << 8 | static_cast<rt::UInt>(p[2]) << 16 |
           static_cast<rt::UInt>(p[3]) << 24;
}

void writeLE(std::uint8_t* p, rt::UInt v) {
    for (int k = 0; k < 4; k++) p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

rt::UInt reverse(rt::UInt v) { return v >> 24 | (v >> 8 & 0xFF00) | (v << 8 & 0xFF0000) | v << 24; }

rt::UInt swapRB(rt::UInt v) { return (v & 0xFF00FF00u) | (v >> 16 & 0xFF) | (v & 0xFF) << 16; }

// Where libpng's writer appends; lives on the stack of toPNG, which the collector scans.
struct PngSink {
    rt::Array<std::uint8_t>* out = nullptr;
    jmp_buf jump;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    for (png_size_t i = 0; i < length; i++) sink->out->push(data[i]);
}

void pngFlush(png_structp) {}

void pngError(png_structp png, png_const_charp) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    longjmp(sink->jump, 1);
}

void pngWarning(png_structp, png_const_charp) {}

}  // namespace

Pixels::Pixels(rt::Int width, rt::Int height, rt::Bytes* bytes, PixelFormat format, rt::Int offset)
    : bytes(bytes), width(width), height(height), offset(offset), bytesPerPixel(getBytesPerPixel(format)),
      innerFormat(format) {}

rt::Int Pixels::checkedSize(rt::Int width, rt::Int height, rt::Int bytesPerPixel) {
    std::int64_t total = static_cast<std::int64_t>(width) * height * bytesPerPixel;
    if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE || total > MAX_BYTES)
        throw rt::Error(rt::String(u"Image too large ") + rt::String::ofInt(width) + u"x" + rt::String::ofInt(height));
    return static_cast<rt::Int>(total);
}

Pixels* Pixels::alloc(rt::Int width, rt::Int height, PixelFormat format) {
    rt::Int size = checkedSize(width, height, getBytesPerPixel(format));
    return new Pixels(width, height, rt::Bytes::alloc(size), format);
}

rt::Int Pixels::getBytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::ARGB:
        case PixelFormat::BGRA:
        case PixelFormat::RGBA:
        case PixelFormat::R32F:
        case PixelFormat::RG16F:
        case PixelFormat::SRGB:
        case PixelFormat::SRGB_ALPHA:
        case PixelFormat::RGB10A2:
        case PixelFormat::RG11B10UF:
            return 4;
        case PixelFormat::RGBA16F:
        case PixelFormat::RG32F:
            return 8;
        case PixelFormat::RGBA32F:
            return 16;
        case PixelFormat::GL_UNSIGNED_SHORT_4_4_4_4_:
        case PixelFormat::GL_UNSIGNED_SHORT_5_5_5_1_:
        case PixelFormat::R16F:
        case PixelFormat::RG8:
            return 2;
        case PixelFormat::GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG_:
        case PixelFormat::GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG_:
        case PixelFormat::GL_COMPRESSED_RGB8_ETC1_:
        case PixelFormat::GL_COMPRESSED_RGB8_ETC2_:
        case PixelFormat::GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2_:
        case PixelFormat::GL_COMPRESSED_RGBA8_ETC2_EAC_:
        case PixelFormat::GL_COMPRESSED_RGBA_ASTC_5x5_:
        case PixelFormat::GL_COMPRESSED_RGBA_ASTC_6x6_:
        case PixelFormat::R8:
            return 1;
        case PixelFormat::RGB8:
            return 3;
        case PixelFormat::RGB16F:
            return 6;
        case PixelFormat::RGB32F:
            return 12;
    }
    return 0;
}

void Pixels::set_innerFormat(PixelFormat format) {
    innerFormat = format;
    bytesPerPixel = getBytesPerPixel(format);
}

void Pixels::copyInner() {
    checkBuffer();
    rt::Int size = checkedSize(width, height, bytesPerPixel);
    rt::Bytes* fresh = rt::Bytes::alloc(size);
    fresh->blit(0, bytes, offset, size);
    bytes = fresh;
    offset = 0;
    flags &= ~flagBit(Flags::ReadOnly);
}

void Pixels::checkBuffer() const {
    rt::Int need = checkedSize(width, height, bytesPerPixel);
    if (!bytes || offset < 0 || bytes->length() - offset < need)
        throw rt::Error(rt::String(u"Pixel buffer too small for ") + rt::String::ofInt(width) + u"x" +
                        rt::String::ofInt(height) + u" " + pixelFormatName(innerFormat));
}

void Pixels::copyIfReadOnly() {
    if (hasFlag(Flags::ReadOnly)) copyInner();
}

void Pixels::invalidFormat() const {
    throw rt::Error(rt::String(u"Unsupported format for this operation : ") + pixelFormatName(innerFormat));
}

void Pixels::convert(PixelFormat target) {
    if (target == innerFormat) return;
    using F = PixelFormat;
    F from = innerFormat;
    bool known = ((from == F::ARGB || from == F::RGBA) && (target == F::BGRA || target == F::ARGB || target == F::RGBA)) ||
                 (from == F::BGRA && (target == F::ARGB || target == F::RGBA || target == F::RG8));
    if (!known)
        throw rt::Error(rt::String(u"Cannot convert from ") + pixelFormatName(from) + u" to " + pixelFormatName(target));
    checkBuffer();
    copyIfReadOnly();
    rt::Int n = checkedSize(width, height, 1);
    if (target == F::RG8) {
        rt::Bytes* out = rt::Bytes::alloc(n * 2);
        const std::uint8_t* src = bytes->data() + offset;
        for (rt::Int i = 0; i < n; i++) {
            out->data()[i * 2] = src[i * 4 + 2];
            out->data()[i * 2 + 1] = src[i * 4 + 1];
        }
        bytes = out;
        offset = 0;
    } else {
        std::uint8_t* p = bytes->data() + offset;
        for (rt::Int i = 0; i < n; i++, p += 4) {
            std::uint8_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
            if ((from == F::ARGB && target == F::BGRA) || (from == F::BGRA && target == F::ARGB)) {
                p[0] = b3, p[1] = b2, p[2] = b1, p[3] = b0;
            } else if (from == F::ARGB && target == F::RGBA) {
                p[0] = b1, p[1] = b2, p[2] = b3, p[3] = b0;
            } else if (from == F::RGBA && target == F::ARGB) {
                p[0] = b3, p[1] = b0, p[2] = b1, p[3] = b2;
            } else {  // BGRA <-> RGBA
                p[0] = b2, p[2] = b0;
            }
        }
    }
    set_innerFormat(target);
}

void Pixels::setFlip(bool flipY) {
    if (hasFlag(Flags::FlipY) == flipY) return;
    checkBuffer();
    copyIfReadOnly();
    if (flipY)
        flags |= flagBit(Flags::FlipY);
    else
        flags &= ~flagBit(Flags::FlipY);
    rt::Int stride = bytesPerPixel * width;
    if (stride % 4 != 0) invalidFormat();
    std::uint8_t* base = bytes->data() + offset;
    for (rt::Int y = 0; y < height / 2; y++) {
        std::uint8_t* a = base + static_cast<std::size_t>(y) * stride;
        std::uint8_t* b = base + static_cast<std::size_t>(height - 1 - y) * stride;
        for (rt::Int k = 0; k < stride; k += 4) {
            std::uint8_t t[4];
            std::memcpy(t, a + k, 4);
            std::memcpy(a + k, b + k, 4);
            std::memcpy(b + k, t, 4);
        }
    }
}

rt::Int Pixels::pixelIndex(rt::Int x, rt::Int y) const {
    rt::Int row = hasFlag(Flags::FlipY) ? height - 1 - y : y;
    return offset + (x + row * width) * bytesPerPixel;
}

rt::Int Pixels::getPixel(rt::Int x, rt::Int y) const {
    if (innerFormat != PixelFormat::ARGB && innerFormat != PixelFormat::BGRA && innerFormat != PixelFormat::RGBA)
        invalidFormat();
    rt::Int i = pixelIndex(x, y);
    if (i < 0 || i > bytes->length() - 4) return 0;
    rt::UInt v = readLE(bytes->data() + i);
    if (innerFormat == PixelFormat::ARGB) v = reverse(v);
    if (innerFormat == PixelFormat::RGBA) v = swapRB(v);
    return static_cast<rt::Int>(v);
}

void Pixels::setPixel(rt::Int x, rt::Int y, rt::Int colour) {
    if (innerFormat != PixelFormat::ARGB && innerFormat != PixelFormat::BGRA && innerFormat != PixelFormat::RGBA)
        invalidFormat();
    copyIfReadOnly();
    rt::Int i = pixelIndex(x, y);
    if (i < 0 || i > bytes->length() - 4) rt::throwOutOfRange(i, bytes->length());
    auto v = static_cast<rt::UInt>(colour);
    if (innerFormat == PixelFormat::ARGB) v = reverse(v);
    if (innerFormat == PixelFormat::RGBA) v = swapRB(v);
    writeLE(bytes->data() + i, v);
}

Pixels* Pixels::makeSquare(bool copy) {
    rt::Int tw = nextPow2(width), th = nextPow2(height);
    if (tw == width && th == height) return this;
    checkBuffer();
    rt::Bytes* out = rt::Bytes::alloc(checkedSize(tw, th, bytesPerPixel));
    rt::Int rowBytes = width * bytesPerPixel;
    for (rt::Int y = 0; y < height; y++) out->blit(y * tw * bytesPerPixel, bytes, offset + y * rowBytes, rowBytes);
    if (copy) {
        auto* p = new Pixels(tw, th, out, innerFormat);
        p->flags = flags & ~flagBit(Flags::ReadOnly);
        return p;
    }
    bytes = out;
    width = tw;
    height = th;
    offset = 0;
    flags &= ~flagBit(Flags::ReadOnly);
    return this;
}

rt::Array<rt::Int>* Pixels::toVector() const {
    auto* out = new rt::Array<rt::Int>();
    out->reserve(checkedSize(width, height, 1));
    for (rt::Int y = 0; y < height; y++)
        for (rt::Int x = 0; x < width; x++) out->push(getPixel(x, y));
    return out;
}

rt::Bytes* Pixels::toPNG(std::optional<rt::Int> level) {
    setFlip(false);
    if (innerFormat != PixelFormat::ARGB) convert(PixelFormat::BGRA);
    bool argb = innerFormat == PixelFormat::ARGB;
    PngSink sink;
    sink.out = new rt::Array<std::uint8_t>();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw rt::Error(u"PNG encoder unavailable");
    }
    if (setjmp(sink.jump)) {
        png_destroy_write_struct(&png, &info);
        throw rt::Error(u"PNG encoding failed");
    }
    png_set_write_fn(png, &sink, pngWrite, pngFlush);
    png_set_compression_level(png, level.value_or(9));
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The file stores R, G, B, A: libpng reorders our bytes as it writes.
    if (argb)
        png_set_swap_alpha(png);
    else
        png_set_bgr(png);
    rt::Int stride = width * 4;
    for (rt::Int y = 0; y < height; y++) png_write_row(png, bytes->data() + offset + static_cast<std::size_t>(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return rt::Bytes::ofData(sink.out->begin(), static_cast<std::size_t>(sink.out->length()));
}

}  // namespace gcore
