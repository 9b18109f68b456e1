// What the assets report to the game's log rather than stopping: on-demand keys missing from
// their map and problems of the shader cache, each line tagged with the asset call.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "src/SaveDirFixture.h"
#include "tool/LogUtils.h"

namespace {

class AssetsLog : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        Assets::initStatics();
    }
    void TearDown() override {
        Assets::initStatics();
        fixture::SaveDir::TearDown();
    }
};

}  // namespace

TEST_F(AssetsLog, MissingOnDemandKeysAndShaderCacheProblemsAreLoggedAsErrors) {
    // No map yet (init has not run): every key is missing and nothing is loaded.
    EXPECT_EQ(Assets::tryGetAtlas(DynamicLoadAtlas::Queen), nullptr);
    Assets::loadAtlas(DynamicLoadAtlas::Rirad);
    Assets::disposeAtlas(DynamicLoadAtlas::Death);
    Assets::onShaderCacheError(u"Shader missing from cache: base2d - colorAdd");
    EXPECT_EQ(Assets::dynamicAtlasByAtlasId, nullptr);
    std::string log = tool::LogUtils::get().toStdString();
    for (const char* line : {"ERROR] [src/Assets.cpp", "Assets.tryGetAtlas] Could not find atlas Queen\n",
                             "Assets.loadAtlas] Could not find atlas Rirad\n",
                             "Assets.disposeAtlas] Could not find atlas Death\n",
                             "Assets.onShaderCacheError] Shader missing from cache: base2d - colorAdd\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
}
