// Keyframe animations built from documents over an archive made in memory: layers, image
// sequences, eased tracks, the frame update, its end and looping.
#include "g2d/KeyFrames.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "gcore/ImageFixtures.h"
#include "gcore/res/PackFixture.h"
#include "rt/Json.h"
#include "support/Errors.h"

using g2d::KeyFrames;
using vvtest::errorOf;

namespace {

// A pack with the pictures the documents below name.
struct KfPack {
    vvtest::PackFixture pack;
    g2d::RenderContext* ctx = nullptr;
    KfPack() {
        pack.add("kf/a.png", vvtest::makePNG(4, 4));
        for (const char* n : {"kf/p01.png", "kf/p02.png", "kf/p03.png", "kf/s1.png", "kf/s2.png", "kf/s3.png",
                              "kf/s4.png", "kf/s5.png"})
            pack.add(n, vvtest::makePNG(2, 2));
        pack.open();
        ctx = new g2d::RenderContext();
    }
    // Moves the animation on by `seconds` of one frame.
    void step(KeyFrames* kf, double seconds) {
        ctx->elapsedTime = seconds;
        ctx->frame++;
        kf->sync(ctx);
    }
};

rt::Dyn doc(const std::string& features, const std::string& extra = "") {
    return rt::Json::parse(R"J({"formatVersion": "1.0", "canvas_size": [40, 30], "animation_frame_count": 20,
                              "frame_rate": 10.0, )J" +
                           extra + R"J("features": [)J" + features + "]}");
}

// A track of one property from frame a to frame b with the given curve.
std::string track(const char* property, int a, const std::string& va, int b, const std::string& vb,
                  const char* curve = "[[0,0],[1,1]]") {
    return std::string(R"J({"property": ")J") + property + R"J(", "key_values": [{"start_frame": )J" + std::to_string(a) +
           R"J(, "data": )J" + va + R"J(}, {"start_frame": )J" + std::to_string(b) + R"J(, "data": )J" + vb +
           R"J(}], "timing_curves": [)J" + curve + "]}";
}

std::string plainLayer(const std::string& animations, const std::string& more = "") {
    return R"J({"feature_id": 1, "name": "n", )J" + more + R"J("feature_animations": [)J" + animations + "]}";
}

}  // namespace

TEST(g2d_KeyFrames, TheVersionMustBeOneAndAFailedBuildLeavesNothingBehind) {
    KfPack p;
    auto* parent = g2d::Object::create();
    struct Case {
        const char* version;  // nullptr: no version at all
        const char* error;
    };
    for (Case c : {Case{nullptr, "Invalid keyframe file"}, Case{"2.0", "Invalid format version 2.0"},
                   Case{"10", "Invalid format version 10"}, Case{"", "Invalid format version "},
                   Case{"1", "(no error)"}, Case{"1.9.3", "(no error)"}}) {
        std::string head = c.version ? std::string(R"J({"formatVersion": ")J") + c.version + "\", " : "{";
        rt::Dyn d = rt::Json::parse(head + R"J("animation_frame_count": 5, "features": []})J");
        EXPECT_EQ(errorOf([&] { KeyFrames::create(d, u"kf/", parent); }), c.error) << (c.version ? c.version : "none");
        parent->removeChildren();
    }
    EXPECT_EQ(errorOf([&] { KeyFrames::create(rt::Dyn(), u"kf/", parent); }), "Invalid keyframe file");
    // A picture that is not in the pack fails the build after the first layer was made.
    rt::Dyn missing = doc(R"J({"feature_id": 1, "name": "a", "backed_image": "a.png", "size": [4, 4], "feature_animations": []},
                             {"feature_id": 2, "name": "b", "backed_image": "nope.png", "size": [4, 4], "feature_animations": []})J");
    EXPECT_NE(errorOf([&] { KeyFrames::create(missing, u"kf/", parent); }), "(no error)");
    EXPECT_EQ(parent->numChildren(), 0);
    // A track that needs easing and has no curve is refused when the file is read.
    rt::Dyn noCurve = doc(plainLayer(R"J({"property": "OPACITY", "key_values": [{"start_frame": 0, "data": [0]},
                                                                               {"start_frame": 4, "data": [100]}]})J"));
    EXPECT_EQ(errorOf([&] { KeyFrames::create(noCurve, u"kf/", parent); }), "Invalid keyframe file: no timing_curves");
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST(g2d_KeyFrames, LayersBecomeBitmapsOrPlainNodes) {
    KfPack p;
    auto* parent = g2d::Object::create();
    KeyFrames* kf = KeyFrames::create(
        doc(R"J({"feature_id": 4, "name": "glow (add) top", "backed_image": "a.png", "size": [10, 6], "to_frame": 12,
                "feature_animations": [)J" +
            track("X_POSITION", 0, "[3]", 10, "[13]") + R"J(, {"property": "Y_POSITION", "key_values": [{"start_frame": 0, "data": [7]}]},
                                                          {"property": "OPACITY", "key_values": []},
                                                          {"property": "BLUR", "key_values": [{"start_frame": 0, "data": [1]}, {"start_frame": 2, "data": [2]}]}]},
               {"feature_id": 5, "name": "(add)", "from_frame": 3, "feature_animations": []},
               {"feature_id": 6, "name": "plain", "backed_image": "p[01-03].png", "size": [5, 5], "feature_animations": []})J"),
        u"kf/", parent);
    EXPECT_EQ(kf->parent, parent);
    EXPECT_EQ(kf->width, 40);
    EXPECT_EQ(kf->height, 30);
    EXPECT_EQ(kf->frameCount, 20);
    EXPECT_EQ(kf->frameRate, 10);
    ASSERT_EQ(kf->layers->length(), 3);
    ASSERT_EQ(kf->numChildren(), 3);

    KeyFrames::Layer* glow = (*kf->layers)[0];
    auto* bmp = dynamic_cast<g2d::Bitmap*>(glow->spr);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(kf->getChildAt(0), bmp);
    EXPECT_EQ(glow->id, 4);
    EXPECT_EQ(glow->from, 0);
    EXPECT_EQ(glow->to, 12);
    EXPECT_EQ(bmp->blendMode, g2d::BlendMode::Add);
    EXPECT_EQ(bmp->smooth, std::optional<bool>(true));
    ASSERT_EQ(glow->tiles->length(), 1);
    EXPECT_EQ(bmp->tile, (*glow->tiles)[0]);
    EXPECT_EQ(bmp->tile->width, 10);  // stretched to the layer's size
    EXPECT_EQ(bmp->tile->height, 6);
    EXPECT_EQ(bmp->tile->u2 - bmp->tile->u, 1);  // over the same texels
    // Each track was applied once at frame 0; the constant and the empty one are not kept,
    // the two-key ones are.
    EXPECT_EQ(bmp->get_x(), 3);
    EXPECT_EQ(bmp->get_y(), 7);
    EXPECT_EQ(glow->animations->length(), 2);

    KeyFrames::Layer* empty = (*kf->layers)[1];
    EXPECT_EQ(dynamic_cast<g2d::Bitmap*>(empty->spr), nullptr);
    EXPECT_EQ(empty->tiles, nullptr);
    EXPECT_EQ(empty->spr->blendMode, g2d::BlendMode::Alpha);  // only a bitmap is drawn additively
    EXPECT_EQ(empty->from, 3);
    EXPECT_EQ(empty->to, 20);

    KeyFrames::Layer* seq = (*kf->layers)[2];
    EXPECT_EQ(seq->spr->blendMode, g2d::BlendMode::Alpha);
    ASSERT_EQ(seq->tiles->length(), 3);
    const char* names[] = {"kf/p01.png", "kf/p02.png", "kf/p03.png"};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ((*seq->tiles)[i]->innerTex->name.toStdString(), names[i]);
        EXPECT_EQ((*seq->tiles)[i]->width, 5);
    }

    kf->set_smooth(false);
    EXPECT_EQ(bmp->smooth, std::optional<bool>(false));
    EXPECT_EQ(static_cast<g2d::Bitmap*>(seq->spr)->smooth, std::optional<bool>(false));
}

TEST(g2d_KeyFrames, SequencesLoadEveryNumberPaddedToTheFirstOnesWidth) {
    struct Case {
        const char* image;
        std::initializer_list<const char*> loaded;
    };
    for (Case c : {Case{"p[01-03].png", {"kf/p01.png", "kf/p02.png", "kf/p03.png"}},
                   Case{"s[1-5].png", {"kf/s1.png", "kf/s2.png", "kf/s3.png", "kf/s4.png", "kf/s5.png"}},
                   Case{"p[02-2].png", {"kf/p02.png"}}, Case{"p[3-1].png", {}}}) {
        KfPack p;
        KeyFrames* kf = KeyFrames::create(
            doc(std::string(R"J({"feature_id": 1, "name": "s", "backed_image": ")J") + c.image +
                R"J(", "size": [2, 2], "feature_animations": []})J"),
            u"kf/");
        rt::Array<g2d::Tile*>* tiles = (*kf->layers)[0]->tiles;
        ASSERT_EQ(tiles->length(), static_cast<rt::Int>(c.loaded.size())) << c.image;
        int i = 0;
        for (const char* n : c.loaded) EXPECT_EQ((*tiles)[i++]->innerTex->name.toStdString(), n) << c.image;
    }
}

TEST(g2d_KeyFrames, TracksWriteTheirPropertyBetweenAndAroundTheKeys) {
    KfPack p;
    auto* kf = KeyFrames::create(doc(plainLayer("")), u"kf/");
    KeyFrames::Layer* layer = (*kf->layers)[0];
    g2d::Object* n = layer->spr;
    auto value = [&](const std::string& t, double frame) {
        KeyFrames::Layer* l = (*KeyFrames::create(doc(plainLayer(t)), u"kf/")->layers)[0];
        kf->curFrame = frame;
        kf->apply(layer, (*l->animations)[0]);
        return n->get_x();
    };
    // Linear control points: halfway at the middle, the keys' values on and outside the keys.
    std::string lin = track("X_POSITION", 10, "[100]", 20, "[200]");
    struct Case {
        double frame, x;
    };
    for (Case c : {Case{0, 100}, Case{10, 100}, Case{15, 150}, Case{20, 200}, Case{35, 200}})
        EXPECT_DOUBLE_EQ(value(lin, c.frame), c.x) << c.frame;
    // An ease-in-out curve: slow at both ends, through the middle at the middle, rising all along.
    std::string ease = track("X_POSITION", 0, "[0]", 40, "[100]", "[[0.42,0],[0.58,1]]");
    EXPECT_NEAR(value(ease, 20), 50, 1e-9);
    EXPECT_LT(value(ease, 6), 15 * 0.5);
    EXPECT_GT(value(ease, 34), 85 + 15 * 0.5);
    double last = -1;
    for (double f = 0; f <= 40; f += 0.5) {
        double x = value(ease, f);
        EXPECT_GE(x, last) << f;
        last = x;
    }
    // A one-frame interval is linear whatever the curve.
    EXPECT_DOUBLE_EQ(value(track("X_POSITION", 3, "[0]", 4, "[10]", "[[0.9,0],[0.9,0.1]]"), 3.25), 2.5);

    // Each property, at the second key.
    kf->curFrame = 10;
    auto put = [&](const std::string& t) {
        KeyFrames::Layer* l = (*KeyFrames::create(doc(plainLayer(t)), u"kf/")->layers)[0];
        kf->apply(layer, (*l->animations)[0]);
    };
    put(track("OPACITY", 0, "[0]", 10, "[40]"));
    EXPECT_DOUBLE_EQ(n->alpha, 0.4);
    put(track("ROTATION", 0, "[0]", 10, "[90]"));
    EXPECT_DOUBLE_EQ(n->get_rotation(), M_PI / 2);
    put(track("SCALE", 0, "[100, 100]", 10, "[50, 200]"));
    EXPECT_DOUBLE_EQ(n->get_scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(n->get_scaleY(), 2);
    put(track("Y_POSITION", 0, "[0]", 10, "[-7.5]"));
    EXPECT_DOUBLE_EQ(n->get_y(), -7.5);
    n->posChanged = false;
    put(track("X_POSITION", 0, "[0]", 10, "[1]"));
    EXPECT_TRUE(n->posChanged);
    // A missing component reads 0.
    put(track("SCALE", 0, "[100]", 10, "[300]"));
    EXPECT_DOUBLE_EQ(n->get_scaleX(), 3);
    EXPECT_DOUBLE_EQ(n->get_scaleY(), 0);
}

TEST(g2d_KeyFrames, AnAnchorTrackMovesTheBitmapsTileOnly) {
    KfPack p;
    auto* kf = KeyFrames::create(doc(R"J({"feature_id": 1, "name": "a", "backed_image": "a.png", "size": [4, 4],
                                         "feature_animations": [{"property": "ANCHOR_POINT",
                                                                 "key_values": [{"start_frame": 0, "data": [8.9, -4.2]}]}]},
                                        {"feature_id": 2, "name": "b", "feature_animations": [{"property": "ANCHOR_POINT",
                                                                 "key_values": [{"start_frame": 0, "data": [8, 4]}]}]})J"),
                                 u"kf/");
    g2d::Tile* t = static_cast<g2d::Bitmap*>((*kf->layers)[0]->spr)->tile;
    EXPECT_EQ(t->dx, -8);  // truncated, then negated
    EXPECT_EQ(t->dy, 4);
    EXPECT_EQ((*kf->layers)[1]->spr->get_x(), 0);
}

TEST(g2d_KeyFrames, TheFrameUpdateShowsLayersInTheirRangeAndWalksSequences) {
    KfPack p;
    // Ten frames a second; the layer shows frames 0 to 10, five pictures over them, anchored.
    auto* kf = KeyFrames::create(
        doc(R"J({"feature_id": 1, "name": "s", "backed_image": "s[1-5].png", "size": [2, 2], "to_frame": 10,
                "feature_animations": [{"property": "ANCHOR_POINT", "key_values": [{"start_frame": 0, "data": [1, 2]}]},)J" +
                track("X_POSITION", 0, "[0]", 20, "[200]") + R"J(]},
               {"feature_id": 2, "name": "late", "from_frame": 12, "to_frame": 15, "feature_animations": []})J"),
        u"kf/");
    KeyFrames::Layer* seq = (*kf->layers)[0];
    KeyFrames::Layer* late = (*kf->layers)[1];
    auto* bmp = static_cast<g2d::Bitmap*>(seq->spr);
    auto shown = [&] { return seq->tiles->indexOf(bmp->tile); };

    kf->play(1, 4.5);
    p.step(kf, 0);
    EXPECT_DOUBLE_EQ(kf->curFrame, 4.5);
    EXPECT_TRUE(bmp->visible);
    EXPECT_FALSE(late->spr->visible);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(bmp->tile->dx, -1);  // the anchor carried over to the new picture
    EXPECT_EQ(bmp->tile->dy, -2);
    EXPECT_NEAR(bmp->get_x(), 45, 1e-9);
    p.step(kf, 0.5);  // five frames at ten a second
    EXPECT_DOUBLE_EQ(kf->curFrame, 9.5);
    EXPECT_EQ(shown(), 4);
    kf->set_currentFrame(10);
    p.step(kf, 0);
    EXPECT_EQ(shown(), 4);
    EXPECT_TRUE(bmp->visible);

    kf->pause = true;
    p.step(kf, 0.25);
    EXPECT_DOUBLE_EQ(kf->curFrame, 10);
    kf->pause = false;
    kf->speed = 2;
    p.step(kf, 0.125);  // two and a half frames at double speed
    EXPECT_DOUBLE_EQ(kf->curFrame, 12.5);
    EXPECT_FALSE(bmp->visible);
    EXPECT_TRUE(late->spr->visible);
    EXPECT_EQ(shown(), 4);  // a hidden layer keeps its picture
    EXPECT_NEAR(bmp->get_x(), 125, 1e-9);  // hidden layers still follow their tracks
}

TEST(g2d_KeyFrames, TheEndIsToldOnceOrEachTimeRoundWhenLooping) {
    KfPack p;
    auto* kf = KeyFrames::create(doc(plainLayer(track("X_POSITION", 0, "[0]", 20, "[20]"))), u"kf/");
    g2d::Object* n = (*kf->layers)[0]->spr;
    int ends = 0;
    kf->onAnimEnd = [&ends] { ends++; };
    p.step(kf, 1.875);
    EXPECT_EQ(ends, 0);
    for (int i = 0; i < 3; i++) p.step(kf, 0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(kf->curFrame, 20);
    EXPECT_DOUBLE_EQ(n->get_x(), 20);

    // Looping: a step that would reach frame 21 is evaluated at 20, then goes on from 0.
    kf->loop = true;
    kf->play(1, 19);
    p.step(kf, 0.2);
    EXPECT_EQ(ends, 2);
    EXPECT_DOUBLE_EQ(n->get_x(), 20);
    EXPECT_DOUBLE_EQ(kf->curFrame, 0);
    p.step(kf, 0.5);
    EXPECT_EQ(ends, 2);
    EXPECT_DOUBLE_EQ(kf->curFrame, 5);
}

TEST(g2d_KeyFrames, FramesWrapIntoTheAnimation) {
    KfPack p;
    auto* kf = KeyFrames::create(doc(plainLayer("")), u"kf/");
    struct Case {
        double frame, wrapped;
    };
    for (Case c : {Case{0, 0}, Case{7.5, 7.5}, Case{20, 0}, Case{45, 5}, Case{-3, 17}, Case{-40, 0}})
        EXPECT_DOUBLE_EQ(kf->set_currentFrame(c.frame), c.wrapped) << c.frame;
    kf->pause = true;
    kf->play(0.5, 23);
    EXPECT_FALSE(kf->pause);
    EXPECT_EQ(kf->speed, 0.5);
    EXPECT_DOUBLE_EQ(kf->curFrame, 3);
    kf->frameCount = 0;
    EXPECT_EQ(kf->set_currentFrame(12), 0);
    // A looping animation without frames ends at every update, and divides by no zero.
    int ends = 0;
    kf->onAnimEnd = [&ends] { ends++; };
    kf->loop = true;
    p.step(kf, 0.1);
    p.step(kf, 0.1);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(kf->curFrame, 0);
}
