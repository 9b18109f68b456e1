// Keyframe animations with groups: group layers after the features, features moved under
// their group's node, and a feature naming a missing group refused.
#include "libs/gfx/HKeyFrames.h"

#include <string>

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "rt/Json.h"
#include "support/Errors.h"

using libs::gfx::HKeyFrames;
using vvtest::errorOf;

namespace {

// Plain-node layers only, so that no picture is needed.
rt::Dyn doc(const std::string& features, const std::string& groups) {
    return rt::Json::parse(R"({"formatVersion": "1.0", "canvas_size": [40, 30], "animation_frame_count": 20,
                              "frame_rate": 10.0, "features": [)" +
                           features + "]" + (groups.empty() ? "" : R"(, "animation_groups": [)" + groups + "]") + "}");
}

const char* X_TRACK = R"({"property": "X_POSITION", "key_values": [{"start_frame": 0, "data": [5]},
                        {"start_frame": 10, "data": [15]}], "timing_curves": [[[0,0],[1,1]]]})";

}  // namespace

TEST(libs_gfx_HKeyFrames, GroupsCarryTheirFeatures) {
    auto* kf = HKeyFrames::create(
        doc(R"({"feature_id": 1, "name": "a", "animation_group": 7, "feature_animations": []},
               {"feature_id": 2, "name": "b", "feature_animations": []},
               {"feature_id": 3, "name": "c", "animation_group": 8.0, "feature_animations": []},
               {"feature_id": 4, "name": "d", "animation_group": 7, "feature_animations": []})",
            std::string(R"({"group_id": 7.9, "group_name": "path", "animations": [)") + X_TRACK + R"(]},
                {"group_id": 8, "group_name": 12, "animations": []},
                {"group_id": 9, "animations": [{"property": "OPACITY", "key_values": [{"start_frame": 0, "data": [30]}]}]})"),
        u"kf/");
    EXPECT_EQ(kf->groupFirstIndex, 4);
    ASSERT_EQ(kf->layers->length(), 7);
    rt::Array<HKeyFrames::Layer*>& l = *kf->layers;
    HKeyFrames::Layer* path = l[4];
    EXPECT_EQ(path->id, 7);  // truncated
    EXPECT_EQ(path->name.toStdString(), "path");
    EXPECT_EQ(path->from, 0);
    EXPECT_EQ(path->to, 20);
    EXPECT_EQ(path->tiles, nullptr);
    EXPECT_EQ(dynamic_cast<g2d::Bitmap*>(path->spr), nullptr);
    EXPECT_EQ(path->animations->length(), 1);
    EXPECT_EQ(path->spr->get_x(), 5);  // applied at load
    EXPECT_EQ(l[5]->name.toStdString(), "12");  // converted to text
    EXPECT_TRUE(l[6]->name.isNull());
    EXPECT_DOUBLE_EQ(l[6]->spr->alpha, 0.3);
    EXPECT_TRUE(l[6]->animations->isEmpty());

    // Features moved under their groups, in feature order; the rest stay on the animation.
    EXPECT_EQ(l[0]->spr->parent, path->spr);
    EXPECT_EQ(l[3]->spr->parent, path->spr);
    EXPECT_EQ(path->spr->getChildIndex(l[3]->spr), 1);
    EXPECT_EQ(l[2]->spr->parent, l[5]->spr);
    EXPECT_EQ(l[1]->spr->parent, kf);
    EXPECT_EQ(kf->numChildren(), 4);  // b and the three groups

    // Groups are animated like layers by the frame update.
    kf->set_currentFrame(5);
    kf->apply(path, (*path->animations)[0]);
    EXPECT_DOUBLE_EQ(path->spr->get_x(), 10);
}

TEST(libs_gfx_HKeyFrames, AFeatureNamingAMissingGroupIsRefused) {
    auto* parent = g2d::Object::create();
    EXPECT_EQ(errorOf([&] {
                  HKeyFrames::create(doc(R"({"feature_id": 1, "name": "a", "feature_animations": []},
                                            {"feature_id": 12, "name": "b", "animation_group": 3, "feature_animations": []})",
                                         R"({"group_id": 4, "animations": []})"),
                                     u"kf/", parent);
              }),
              "No group of id 3 for keyframe cinematic feature of id 12");
    EXPECT_EQ(parent->numChildren(), 0);
    // Without any group, group references are not looked at.
    auto* plain = HKeyFrames::create(
        doc(R"({"feature_id": 1, "name": "a", "animation_group": 3, "feature_animations": []})", ""), u"kf/", parent);
    EXPECT_EQ(plain->groupFirstIndex, 1);
    EXPECT_EQ((*plain->layers)[0]->spr->parent, plain);
}
