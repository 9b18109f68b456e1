#include "g3d/impl/Driver.h"

#include <gtest/gtest.h>

#include "rt/Error.h"

TEST(g3d_impl_Driver, TheBaseDriverSupportsNothing) {
    auto* d = new g3d::impl::Driver();
    EXPECT_TRUE(d->isDisposed());
    EXPECT_FALSE(d->hasFeature(g3d::impl::Feature::HardwareAccelerated));
    EXPECT_FALSE(d->selectShader(nullptr));
    EXPECT_EQ(d->allocTexture(nullptr), nullptr);
    EXPECT_EQ(d->allocVertexes(nullptr), nullptr);
    EXPECT_FALSE(d->copyTexture(nullptr, nullptr));
    struct Case {
        rt::Fn<void()> call;
        const char16_t* message;
    };
    for (const Case& c : {Case{[d] { d->generateMipMaps(nullptr); },
                               u"Mipmaps auto generation is not supported on this platform"},
                          Case{[d] { d->capturePixels(nullptr, 0, 0); }, u"Can't capture pixels on this platform"}}) {
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), rt::String::fromUnits(c.message));
        }
    }
}
