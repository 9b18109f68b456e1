#pragma once
// Picture files made in code for the image tests and the fuzz seeds: small, exact, and each
// shaped to pin one behaviour of the header readers and decoders.
#include <gif_lib.h>
#include <turbojpeg.h>

#include <cstring>
#include <vector>

#include "gcore/Pixels.h"
#include "rt/Bytes.h"

namespace vvtest {

inline rt::Bytes* toBytes(const std::vector<uint8_t>& v) { return rt::Bytes::ofData(v.data(), v.size()); }

inline std::vector<uint8_t> toVec(const rt::Bytes* b) { return std::vector<uint8_t>(b->data(), b->data() + b->length()); }

// A PNG of w x h opaque pixels whose colour is (x * 16, y * 16, 200).
inline rt::Bytes* makePNG(int w, int h) {
    gcore::Pixels* p = gcore::Pixels::alloc(w, h, gcore::PixelFormat::BGRA);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) p->setPixel(x, y, static_cast<rt::Int>(0xFF000000u | (x * 16) << 16 | (y * 16) << 8 | 200));
    return p->toPNG();
}

// The same PNG with a private chunk between the signature and IHDR: only a header walk that
// skips chunks finds the size.
inline rt::Bytes* pngWithChunkBeforeIHDR(int w, int h) {
    std::vector<uint8_t> png = toVec(makePNG(w, h));
    std::vector<uint8_t> chunk = {0, 0, 0, 5, 'v', 'v', 'D', 'o', 1, 2, 3, 4, 5, 0xDE, 0xAD, 0xBE, 0xEF};
    png.insert(png.begin() + 8, chunk.begin(), chunk.end());
    return toBytes(png);
}

// A baseline JPEG of w x h in flat grey, with an extra APP1 segment after the JFIF one.
inline rt::Bytes* makeJPEG(int w, int h, bool progressive = false) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3, 128);
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, px.data(), w, w * 3, h, TJPF_RGB, &out, &size, TJSAMP_444, 90, progressive ? TJFLAG_PROGRESSIVE : 0);
    std::vector<uint8_t> jpg(out, out + size);
    tjFree(out);
    tjDestroy(tj);
    std::vector<uint8_t> app1 = {0xFF, 0xE1, 0x00, 0x06, 'v', 'v', 'd', 'o'};
    jpg.insert(jpg.begin() + 2, app1.begin(), app1.end());
    return toBytes(jpg);
}

inline int gifWrite(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

// A GIF89a with a 4 x 3 screen holding a 2 x 2 frame at (1, 1): red, green / blue, transparent.
inline rt::Bytes* makeGIF() {
    std::vector<uint8_t> out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, gifWrite, &err);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 3, 8, 0, map);
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = 3;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, 1, 1, 2, 2, false, nullptr);
    GifPixelType row0[2] = {0, 1}, row1[2] = {2, 3};
    EGifPutLine(gif, row0, 2);
    EGifPutLine(gif, row1, 2);
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return toBytes(out);
}

// A TGA of w x h; pixel (x, y) from the top is 0xFF000000 | x << 16 | y << 8 | 7. origin 0 is
// bottom-left (rows stored bottom-up), 2 top-left.
inline rt::Bytes* makeTGA(int w, int h, int origin, int type = 2, int bpp = 32) {
    std::vector<uint8_t> t = {0, 0, static_cast<uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
                              static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(bpp), static_cast<uint8_t>(origin << 4 | 8)};
    for (int row = 0; row < h; row++) {
        int y = origin == 0 ? h - 1 - row : row;
        for (int x = 0; x < w; x++) {
            t.push_back(7);                          // B
            t.push_back(static_cast<uint8_t>(y));    // G
            t.push_back(static_cast<uint8_t>(x));    // R
            t.push_back(0xFF);                       // A
        }
    }
    return toBytes(t);
}

// A KTX 1.1 file; each face of each level holds imageSize bytes counting up from the level.
struct KtxSpec {
    uint32_t glType = 0, glTypeSize = 1, glFormat = 0, glInternalFormat = 0x9274;  // ETC2 RGB8
    uint32_t width = 8, height = 8, depth = 0, arrayElements = 0, faces = 1, levels = 1;
    bool bigEndian = false;
    std::vector<uint8_t> keyValue = {};
};

inline uint32_t etc2Size(uint32_t w, uint32_t h) { return ((w + 3) / 4) * ((h + 3) / 4) * 8; }

inline rt::Bytes* makeKTX(const KtxSpec& s) {
    std::vector<uint8_t> k = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) k.push_back(static_cast<uint8_t>(s.bigEndian ? v >> (24 - 8 * i) : v >> (8 * i)));
    };
    u32(0x04030201);
    for (uint32_t v : {s.glType, s.glTypeSize, s.glFormat, s.glInternalFormat, 0x1907u, s.width, s.height, s.depth,
                       s.arrayElements, s.faces, s.levels, static_cast<uint32_t>(s.keyValue.size())})
        u32(v);
    k.insert(k.end(), s.keyValue.begin(), s.keyValue.end());
    uint32_t levels = s.levels == 0 ? 1 : s.levels;
    for (uint32_t level = 0; level < levels; level++) {
        uint32_t w = std::max(1u, s.width >> level), h = std::max(1u, std::max(1u, s.height) >> level);
        uint32_t size = etc2Size(w, h);
        u32(size);
        for (uint32_t f = 0; f < s.faces; f++)
            for (uint32_t i = 0; i < size; i++) k.push_back(static_cast<uint8_t>(level + i));
    }
    return toBytes(k);
}

}  // namespace vvtest
