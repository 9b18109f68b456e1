#include "tool/CdbTypeConverter.h"

#include <gtest/gtest.h>

#include "rt/Json.h"
#include "shader/ColorSwapping.h"
#include "shader/GlowData.h"
#include "src/SaveDirFixture.h"
#include "tool/LogUtils.h"

namespace {

rt::Dyn json(const char* text) { return rt::Json::parse(std::string_view(text)); }

class tool_CdbTypeConverter : public fixture::SaveDir {
protected:
    // What the log gained while f ran.
    template <class F>
    std::string logged(F f) {
        rt::String before = tool::LogUtils::get();
        f();
        return tool::LogUtils::get().substring(before.length()).toStdString();
    }
};

}  // namespace

TEST_F(tool_CdbTypeConverter, GlowRowsBecomeGlowRecordsInOrder) {
    auto* g = tool::CdbTypeConverter::getGlowData(json(R"({"glowData": [
        {"glowKey": 16711935, "glowInner": 255, "glowOuter": 65280, "power": 2.5,
         "animationSpeed": 0.3, "animationIntensity": 0.5, "isAnimated": false, "animationMask": 2},
        {"glowInner": 4096}]})"));
    ASSERT_EQ(g->length(), 2);
    shader::GlowData* a = (*g)[0];
    EXPECT_EQ(a->key, 0xFF00FF);
    EXPECT_EQ(a->inner, 255);
    EXPECT_EQ(a->outer, 0xFF00);
    EXPECT_EQ(a->power, 2.5);
    EXPECT_EQ(a->animationSpeed, 0.3);
    EXPECT_EQ(a->animationIntensity, 0.5);
    EXPECT_EQ(a->animationTextureMask, nullptr) << "a row that is not animated has no noise";
    shader::GlowData* b = (*g)[1];
    EXPECT_EQ(b->inner, 4096);
    EXPECT_FALSE(b->key.has_value());
    EXPECT_FALSE(b->outer.has_value());
    EXPECT_FALSE(b->power.has_value());
    EXPECT_FALSE(b->animationSpeed.has_value());
    EXPECT_FALSE(b->animationIntensity.has_value());
}

TEST_F(tool_CdbTypeConverter, MissingGlowListGivesNoRecordAndNoError) {
    for (const char* text : {R"({})", R"({"glowData": null})", R"({"glowData": []})"}) {
        rt::Array<shader::GlowData*>* g = nullptr;
        std::string log = logged([&] { g = tool::CdbTypeConverter::getGlowData(json(text)); });
        EXPECT_EQ(g->length(), 0) << text;
        EXPECT_EQ(log.find("incompatible"), std::string::npos) << text;
    }
}

// Bad data never throws: the error is logged and the records read before it are kept.
TEST_F(tool_CdbTypeConverter, IncompatibleGlowDataIsLoggedAndKeepsWhatWasRead) {
    struct Case {
        rt::Dyn value;
        rt::Int kept;
        const char* kind;
    };
    const Case cases[] = {
        {rt::Dyn(), 0, "Null"},
        {rt::Dyn(rt::Int{12}), 0, "Int"},
        {json(R"({"glowData": 3})"), 0, "Record"},
        {json(R"({"glowData": [{"glowInner": 1}, {"glowInner": "red"}, {"glowInner": 3}]})"), 1, "Record"},
    };
    for (const Case& c : cases) {
        rt::Array<shader::GlowData*>* g = nullptr;
        std::string log = logged([&] { g = tool::CdbTypeConverter::getGlowData(c.value); });
        EXPECT_EQ(g->length(), c.kept) << c.kind;
        EXPECT_NE(log.find(std::string("Trying to extract glow infos from incompatible data type : ") + c.kind + "."),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("ERROR"), std::string::npos) << log;
    }
}

TEST_F(tool_CdbTypeConverter, ColourSwapRows) {
    auto* s = tool::CdbTypeConverter::getColorSwapData(
        json(R"({"colorSwaps": [{"source": 255, "target": 65280, "tolerance": 0.1}, {"source": 1, "target": 2}]})"));
    ASSERT_EQ(s->length(), 2);
    EXPECT_EQ((*s)[0]->source, 255);
    EXPECT_EQ((*s)[0]->target, 0xFF00);
    EXPECT_EQ((*s)[0]->tolerance, 0.1);
    EXPECT_FALSE((*s)[1]->tolerance.has_value());
    EXPECT_EQ(tool::CdbTypeConverter::getColorSwapData(json(R"({"id": "x"})"))->length(), 0);
    EXPECT_EQ(tool::CdbTypeConverter::getColorSwapData(json(R"({"colorSwaps": null})"))->length(), 0);
}

TEST_F(tool_CdbTypeConverter, NoiseTextureNumbers) {
    struct Case {
        rt::Int n;
        NoiseTexture t;
    };
    for (Case c : {Case{0, NoiseTexture::PerlinNoise}, Case{1, NoiseTexture::RgbCloud}, Case{2, NoiseTexture::RgbNoise},
                   Case{3, NoiseTexture::DarknessCloud}, Case{4, NoiseTexture::DarknessScreenEffect},
                   Case{7, NoiseTexture::RgbCloud}, Case{-1, NoiseTexture::RgbCloud}})
        EXPECT_EQ(tool::CdbTypeConverter::convertNoiseTextureEnum(c.n), c.t) << c.n;
}
