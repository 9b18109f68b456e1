#pragma once
// The sample pack the build made, opened over a recording GPU driver (atlas pages become
// textures without a GPU), with the asset statics back at program start; and a count of atlas
// loads through the atlas loader's loading tick, which every load calls.
#include <gtest/gtest.h>

#include <functional>

#include "Assets.h"
#include "g3d/Engine.h"
#include "g3d/RecordingDriver.h"
#include "gcore/Res.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "mobile/FS.h"
#include "mobile/Res.h"

namespace fixture {

class AssetsPack : public testing::Test {
protected:
    void SetUp() override {
        Assets::initStatics();
        mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
        libs::gfx::slib::assets::Atlas::LOADING_TICK_FUN = [this] { ticks++; };
    }
    void TearDown() override {
        libs::gfx::slib::assets::Atlas::LOADING_TICK_FUN = nullptr;
        gcore::Res::set_loader(nullptr);
        g3d::Engine::CURRENT = nullptr;
        Assets::initStatics();
    }
    // Whether f loaded an atlas.
    bool loads(const std::function<void()>& f) {
        int before = ticks;
        f();
        return ticks != before;
    }
    g3d::test::EngineFixture engine;
    int ticks = 0;
};

}  // namespace fixture
