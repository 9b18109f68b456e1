#include "gfxgen/SampleGfx.h"

#include "gfxgen/GameAtlases.h"
#include "gfxgen/GameFonts.h"
#include "gfxgen/LoadingScreens.h"
#include "gfxgen/MobileImages.h"
#include "gfxgen/PixelFont.h"
#include "gfxgen/SampleAtlas.h"
#include "gfxgen/TitleAtlas.h"

namespace gfxgen {

rt::Map<rt::String, rt::Bytes*>* SampleGfx::files(const rt::String& fontSource) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    SampleAtlas::make(files);
    PixelFont* font = PixelFont::parse(fontSource);
    font->write(files, u"fonts/exported/pixel_6", 1, false);
    font->write(files, u"fonts/exported/pixel_12", 2, true);
    GameFonts::make(files, font);
    MobileImages::make(files);
    LoadingScreens::make(files);
    GameAtlases::make(files);
    TitleAtlas::make(files, font);
    return files;
}

}  // namespace gfxgen
