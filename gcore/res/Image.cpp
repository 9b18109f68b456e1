#include "gcore/res/Image.h"

#include <gif_lib.h>
#include <png.h>
#include <time.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>

#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "gcore/BitmapData.h"
#include "gcore/Pixels.h"
#include "gcore/fmt/ktx/Data.h"
#include "gcore/fmt/ktx/Reader.h"
#include "gcore/fmt/ktx/Tools.h"
#include "gcore/fs/FileEntry.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"

namespace gcore::res {

bool Image::ALLOW_NPOT = true;
g3d::mat::Filter Image::DEFAULT_FILTER = g3d::mat::Filter::Linear;
bool Image::DEFAULT_ASYNC = false;
bool Image::ENABLE_AUTO_WATCH = true;

namespace {

[[noreturn]] void corrupted(const rt::String& path) { throw rt::Error(rt::String(u"Corrupted image header ") + path); }

// Reads GIF data from memory for giflib; lives on the decoder's stack.
struct GifSource {
    const std::uint8_t* data = nullptr;
    rt::Int length = 0;
    rt::Int pos = 0;
};

int gifRead(GifFileType* gif, GifByteType* out, int count) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    int n = count < src->length - src->pos ? count : src->length - src->pos;
    if (n > 0) std::memcpy(out, src->data + src->pos, static_cast<std::size_t>(n));
    src->pos += n;
    return n;
}

int tjFormat(PixelFormat f) {
    switch (f) {
        case PixelFormat::ARGB: return TJPF_ARGB;
        case PixelFormat::RGBA: return TJPF_RGBA;
        default: return TJPF_BGRA;
    }
}

PixelFormat decodedFormat(PixelFormat f) {
    return (f == PixelFormat::ARGB || f == PixelFormat::RGBA) ? f : PixelFormat::BGRA;
}

}  // namespace

ImageInfo* Image::getSize() {
    if (!inf) inf = detect(entry->getBytes(), entry->get_extension(), entry->get_path());
    return inf;
}

ImageInfo* Image::detect(const rt::Bytes* bytes, const rt::String& extension, const rt::String& path) {
    auto* info = new ImageInfo();
    {
        auto* in = new rt::BytesInput(bytes);
        std::optional<fmt::ktx::HeaderSize> ktx;
        try {
            ktx = (new fmt::ktx::Reader(in))->readHeader();
        } catch (const rt::Error&) {
            ktx.reset();  // shorter than a KTX header: another kind
        }
        if (ktx) {
            info->format = ImageInfo::KTX;
            info->width = ktx->width;
            info->height = ktx->height;
            return info;
        }
    }
    auto* in = new rt::BytesInput(bytes);
    rt::Int magic = in->remaining() >= 2 ? in->readUInt16() : -1;
    try {
        if (magic == 0x4947) {  // "GI"
            info->format = ImageInfo::GIF;
            in->skip(4);
            info->width = in->readUInt16();
            info->height = in->readUInt16();
        } else if (magic == 0x5089) {
            info->format = ImageInfo::PNG;
            in->bigEndian = true;
            in->skip(6);
            for (;;) {
                rt::Int length = in->readInt32();
                rt::Int type = in->readInt32();
                if (type == 0x49484452) break;  // "IHDR"
                if (length < 0) corrupted(path);
                in->skip(length);
                in->skip(4);
            }
            info->width = in->readInt32();
            info->height = in->readInt32();
        } else if (magic == 0xD8FF) {
            info->format = ImageInfo::JPG;
            in->bigEndian = true;
            for (;;) {
                rt::Int marker = in->readUInt16();
                rt::Int length = in->readUInt16();
                if (marker == 0xFFC0 || marker == 0xFFC1 || marker == 0xFFC2) {
                    in->skip(1);
                    info->height = in->readUInt16();
                    info->width = in->readUInt16();
                    break;
                }
                // A segment length counts its own two bytes: less cannot be, and 0 would loop.
                if (length < 2) corrupted(path);
                in->skip(length - 2);
            }
        } else if (extension == rt::String(u"tga")) {
            info->format = ImageInfo::TGA;
            in = new rt::BytesInput(bytes);
            in->skip(12);
            info->width = in->readUInt16();
            info->height = in->readUInt16();
        } else {
            throw rt::Error(rt::String(u"Unsupported texture format ") + path);
        }
    } catch (const rt::Error& e) {
        if (std::strcmp(e.what(), "Eof") == 0) corrupted(path);
        throw;
    }
    return info;
}

Pixels* Image::getPixels(std::optional<PixelFormat> format, std::optional<bool> flipY) {
    ImageInfo* info = getSize();
    const rt::Bytes* bytes = entry->getBytes();
    Pixels* p = nullptr;
    switch (info->format) {
        case ImageInfo::JPG:
            p = decodeJPG(bytes, info->width, info->height, format.value_or(PixelFormat::BGRA), flipY.value_or(false));
            if (!p) throw rt::Error(rt::String(u"Failed to decode JPG ") + entry->get_path());
            break;
        case ImageInfo::PNG:
            p = decodePNG(bytes, info->width, info->height, format.value_or(PixelFormat::BGRA), flipY.value_or(false));
            if (!p) throw rt::Error(rt::String(u"Failed to decode PNG ") + entry->get_path());
            break;
        case ImageInfo::GIF:
            p = decodeGIF(bytes);
            if (!p) throw rt::Error(rt::String(u"Failed to decode GIF ") + entry->get_path());
            break;
        case ImageInfo::TGA:
            p = decodeTGA(bytes);
            break;
        default: {
            auto* data = (new fmt::ktx::Reader(new rt::BytesInput(bytes)))->read();
            fmt::ktx::MipData* level = fmt::ktx::Tools::getMipData(data, 0);
            p = new Pixels(level->width, level->height, level->face, data->format);
        }
    }
    if (format) p->convert(*format);
    if (flipY) p->setFlip(*flipY);
    return p;
}

Pixels* Image::decodeJPG(const rt::Bytes* bytes, rt::Int width, rt::Int height, PixelFormat format, bool flipY) {
    format = decodedFormat(format);
    rt::Int size = Pixels::checkedSize(width, height, 4);
    tjhandle tj = tjInitDecompress();
    if (!tj) return nullptr;
    int w = 0, h = 0, sub = 0, space = 0;
    auto* src = const_cast<unsigned char*>(bytes->data());
    auto len = static_cast<unsigned long>(bytes->length());
    Pixels* out = nullptr;
    if (tjDecompressHeader3(tj, src, len, &w, &h, &sub, &space) == 0 && w == width && h == height) {
        rt::Bytes* buf = rt::Bytes::alloc(size);
        int flags = flipY ? TJFLAG_BOTTOMUP : 0;
        if (tjDecompress2(tj, src, len, buf->data(), width, width * 4, height, tjFormat(format), flags) == 0) {
            out = new Pixels(width, height, buf, format);
            if (flipY) out->flags |= flagBit(Flags::FlipY);
        }
    }
    tjDestroy(tj);
    return out;
}

Pixels* Image::decodePNG(const rt::Bytes* bytes, rt::Int width, rt::Int height, PixelFormat format, bool flipY) {
    format = decodedFormat(format);
    rt::Int size = Pixels::checkedSize(width, height, 4);
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes->data(), static_cast<png_size_t>(bytes->length()))) return nullptr;
    if (img.width != static_cast<png_uint_32>(width) || img.height != static_cast<png_uint_32>(height)) {
        png_image_free(&img);
        return nullptr;
    }
    img.format = format == PixelFormat::ARGB ? PNG_FORMAT_ARGB : format == PixelFormat::RGBA ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    rt::Bytes* buf = rt::Bytes::alloc(size);
    png_int_32 stride = flipY ? -(width * 4) : width * 4;
    if (!png_image_finish_read(&img, nullptr, buf->data(), stride, nullptr)) {
        png_image_free(&img);
        return nullptr;
    }
    auto* out = new Pixels(width, height, buf, format);
    if (flipY) out->flags |= flagBit(Flags::FlipY);
    return out;
}

Pixels* Image::decodeGIF(const rt::Bytes* bytes) {
    GifSource src;
    src.data = bytes->data();
    src.length = bytes->length();
    int err = 0;
    GifFileType* gif = DGifOpen(&src, gifRead, &err);
    if (!gif) return nullptr;
    Pixels* out = nullptr;
    // The logical screen's size is checked before giflib allocates the frame.
    if (gif->SWidth <= Pixels::MAX_SIDE && gif->SHeight <= Pixels::MAX_SIDE && DGifSlurp(gif) == GIF_OK &&
        gif->ImageCount >= 1) {
        SavedImage& frame = gif->SavedImages[0];
        ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock gcb;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &gcb);
        rt::Int w = gif->SWidth, h = gif->SHeight;
        out = Pixels::alloc(w, h, PixelFormat::BGRA);
        std::uint8_t* px = out->bytes->data();
        const GifImageDesc& d = frame.ImageDesc;
        for (int y = 0; y < d.Height; y++) {
            for (int x = 0; x < d.Width; x++) {
                int sx = d.Left + x, sy = d.Top + y;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                int index = frame.RasterBits[y * d.Width + x];
                if (index == gcb.TransparentColor || !map || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                std::uint8_t* p = px + (static_cast<std::size_t>(sy) * w + sx) * 4;
                p[0] = c.Blue, p[1] = c.Green, p[2] = c.Red, p[3] = 0xFF;
            }
        }
    }
    DGifCloseFile(gif, &err);
    return out;
}

Pixels* Image::decodeTGA(const rt::Bytes* bytes) {
    static const char16_t* const TYPES[] = {u"NoImage", u"UncompressedColorMapped", u"UncompressedTrueColor",
                                            u"UncompressedBlackAndWhite", u"Unknown", u"Unknown", u"Unknown",
                                            u"Unknown", u"Unknown", u"RunLengthColorMapped", u"RunLengthTrueColor",
                                            u"RunLengthBlackAndWhite"};
    static const char16_t* const ORIGINS[] = {u"BottomLeft", u"BottomRight", u"TopLeft", u"TopRight"};
    auto* in = new rt::BytesInput(bytes);
    rt::Int idLength = in->readByte();
    rt::Int colorMapType = in->readByte();
    rt::Int imageType = in->readByte();
    in->skip(2);
    rt::Int colorMapLength = in->readUInt16();
    rt::Int colorMapBits = in->readByte();
    in->skip(4);  // origin x, y
    rt::Int width = in->readUInt16();
    rt::Int height = in->readUInt16();
    rt::Int bpp = in->readByte();
    rt::Int descriptor = in->readByte();
    if (imageType != 2 || bpp != 32) {
        rt::String type = imageType < 12 ? rt::String::fromUnits(TYPES[imageType]) : rt::String(u"Unknown");
        throw rt::Error(rt::String(u"Not supported ") + type + u"/" + rt::String::ofInt(bpp));
    }
    rt::Int origin = (descriptor >> 4) & 3;
    if (origin != 0 && origin != 2) throw rt::Error(rt::String(u"Not supported ") + rt::String::fromUnits(ORIGINS[origin]));
    in->skip(idLength);
    if (colorMapType == 1) in->skip(colorMapLength * ((colorMapBits + 7) / 8));
    Pixels* p = Pixels::alloc(width, height, PixelFormat::ARGB);
    rt::Int n = width * height;
    if (in->remaining() < n * 4) throw rt::Error(u"Eof");
    std::uint8_t* dst = p->bytes->data();
    for (rt::Int i = 0; i < n; i++) {
        rt::Int b = in->readByte(), g = in->readByte(), r = in->readByte(), a = in->readByte();
        dst[i * 4] = static_cast<std::uint8_t>(a);
        dst[i * 4 + 1] = static_cast<std::uint8_t>(r);
        dst[i * 4 + 2] = static_cast<std::uint8_t>(g);
        dst[i * 4 + 3] = static_cast<std::uint8_t>(b);
    }
    if (origin == 0) p->flags |= flagBit(Flags::FlipY);
    return p;
}

namespace {

rt::Int powerOfTwo(rt::Int v) {
    rt::Int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

g3d::mat::Texture* Image::toTexture() {
    if (tex) return tex;
    ImageInfo* info = getSize();
    rt::Int w = info->width, h = info->height;
    if (!ALLOW_NPOT) {
        w = powerOfTwo(w);
        h = powerOfTwo(h);
    }
    tex = new g3d::mat::Texture(w, h, {g3d::mat::TextureFlags::NoAlloc}, g3d::mat::Texture::nativeFormat);
    if (DEFAULT_FILTER != g3d::mat::Filter::Linear) tex->set_filter(DEFAULT_FILTER);
    tex->setName(entry->get_path());
    loadTexture();
    return tex;
}

g2d::Tile* Image::toTile() {
    ImageInfo* info = getSize();
    return g2d::Tile::fromTexture(toTexture())->sub(0, 0, info->width, info->height);
}

void Image::loadTexture() {
    rt::Fn<void()> step;
    if (getFormat() == ImageInfo::KTX) {
        step = [this] {
            auto* data = (new fmt::ktx::Reader(new rt::BytesInput(entry->getBytes())))->read();
            tex->asKTX(data);
            tex->uploadKTX(data);
            tex->realloc = [this] { loadTexture(); };
            if (ENABLE_AUTO_WATCH) watch([this] { watchCallb(); });
        };
    } else if (DEFAULT_ASYNC) {
        tex->flags |= g3d::mat::flagBit(g3d::mat::TextureFlags::Loading);
        entry->loadBitmap([this](fs::LoadedBitmap* loaded) { fillFromBitmap(loaded); });
        return;
    } else {
        step = [this] {
            retryFill([this] {
                tex->alloc();
                Pixels* p = getPixels(tex->format);
                if (p->width != tex->width || p->height != tex->height) p->makeSquare();
                tex->uploadPixels(p);
                p->dispose();
                tex->realloc = [this] { loadTexture(); };
                if (ENABLE_AUTO_WATCH) watch([this] { watchCallb(); });
            });
        };
    }
    if (entry->get_isAvailable())
        step();
    else
        entry->load(step);
}

void Image::fillFromBitmap(fs::LoadedBitmap* loaded) {
    tex->alloc();
    BitmapData* bmp = loaded->toBitmap();
    if (bmp->data->width == tex->width && bmp->data->height == tex->height) {
        tex->uploadBitmap(bmp);
    } else {
        Pixels* p = bmp->getPixels();
        p->makeSquare();
        tex->uploadPixels(p);
        p->dispose();
    }
    tex->realloc = [this] { loadTexture(); };
    tex->flags &= ~g3d::mat::flagBit(g3d::mat::TextureFlags::Loading);
    // Detached first: a waiter may ask for the texture again and queue a new one.
    rt::Array<rt::Fn<void()>>* waiting = tex->waitLoads;
    tex->waitLoads = nullptr;
    if (waiting)
        for (rt::Int i = 0; i < waiting->length(); i++) (*waiting)[i]();
    if (ENABLE_AUTO_WATCH) watch([this] { watchCallb(); });
}

void Image::watchCallb() {
    rt::Int oldW = inf ? inf->width : -1, oldH = inf ? inf->height : -1;
    inf = nullptr;
    ImageInfo* info = getSize();
    if (tex && (info->width != oldW || info->height != oldH)) tex->resize(info->width, info->height);
    if (tex) tex->realloc = nullptr;
    loadTexture();
    std::printf("image %s reloaded\n", entry->get_path().utf8());
}

void Image::retryFill(rt::Fn<void()> step) {
    for (rt::Int attempt = 1;; attempt++) {
        try {
            step();
            return;
        } catch (const rt::Error&) {
            if (attempt >= FILL_TRIES) throw;
        }
        struct timespec pause = {0, 100000000};  // the fill may fail while the GPU is busy
        nanosleep(&pause, nullptr);
    }
}

}  // namespace gcore::res
