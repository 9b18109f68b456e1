#pragma once
// A KTX 1.1 texture as read: its format, the texture flags it asks for and every mip level
// with one byte buffer per face.
#include "g3d/mat/TextureFlags.h"
#include "gcore/PixelFormat.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Object.h"

namespace gcore::fmt::ktx {

// One mip level.
class Mip : public rt::Object {
public:
    rt::Array<rt::Bytes*>* faces = new rt::Array<rt::Bytes*>();
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int depth = 0;
};

class Data : public rt::Object {
public:
    PixelFormat format = PixelFormat::RGBA;
    rt::Array<g3d::mat::TextureFlags>* flags = new rt::Array<g3d::mat::TextureFlags>();
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int depth = 0;
    rt::Int numberOfMipmapLevels = 1;
    rt::Array<Mip*>* mips = new rt::Array<Mip*>();
};

// One level's data of one face, ready for upload.
class MipData : public rt::Object {
public:
    rt::Bytes* face = nullptr;
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int depth = 0;
    rt::Int level = 0;
    rt::Int layer = 0;
};

}  // namespace gcore::fmt::ktx
