#pragma once
// A texture of the engine. So far only what the shader system reads of it: its pixel format,
// to tell whether a channel texture holds packed values in the default format.
#include "gcore/PixelFormat.h"
#include "rt/Object.h"

namespace g3d::mat {

class Texture : public rt::Object {
public:
    // The default pixel format of textures.
    static constexpr gcore::PixelFormat nativeFormat = gcore::PixelFormat::RGBA;

    gcore::PixelFormat format = nativeFormat;
};

}  // namespace g3d::mat
