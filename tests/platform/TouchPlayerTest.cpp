#include "platform/TouchPlayerViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "g2d/Interactive.h"
#include "g2d/Scene.h"
#include "mobile/FS.h"
#include "platform/GameCenterViewController.h"
#include "platform/VideoDecoder.h"
#include "rt/Error.h"
#include "rt/File.h"

using platform::TouchPlayerViewController;
using platform::VideoDecoder;

namespace {

// The sample pack's launch video (180 pixels high, as wide as its screen shape, 12 pictures a
// second, 1.5 seconds), played on a bare game window root, with a completion that writes down its
// calls.
class platform_TouchPlayer : public testing::Test {
protected:
    void SetUp() override {
        TouchPlayerViewController::reset();
        view = g2d::Object::create();
        platform::ViewController::root = platform::ViewController::create(view, nullptr, 1);
        player = TouchPlayerViewController::shared();
        player->putCallback([this](bool skipped) { reports.push_back(skipped); });
    }
    void TearDown() override {
        TouchPlayerViewController::reset();
        platform::ViewController::root = nullptr;
    }
    static rt::String sample() {
        return mobile::FS::getResourcePath() + u"/" + TouchPlayerViewController::launchVideoName(1920, 1080, 1);
    }
    g2d::Object* view = nullptr;
    TouchPlayerViewController* player = nullptr;
    std::vector<bool> reports;
};

}  // namespace

TEST(platform_LaunchVideo, TheEncodingFollowsTheScreensShape) {
    struct Case {
        rt::Float w, h, scale;
        const char* encoding;
    };
    // Every encoding the player can choose is in the sample pack.
    for (Case c : {Case{1194, 834, 2, "4.3x3"}, Case{1366, 1024, 2, "4x3"}, Case{896, 414, 2, "19.5x9"},
                   Case{667, 375, 2, "16x9_1920"}, Case{736, 414, 3, "16x9_2560"}, Case{1920, 1080, 2, "16x9_4096"},
                   Case{1280, 720, 1, "16x9_5120"}, Case{1440, 900, 1, "16x10_1440"}, Case{2560, 1600, 1, "16x10_2880"},
                   Case{1112, 726, 2, "4.6x3"}, Case{812, 375, 3, "19.5x9"}, Case{1000, 500, 1, "16x9_1920"}, Case{3000, 1000, 1, "16x9_1920"},
                   Case{800, 0, 1, "16x9_1920"}})
    {
        rt::String name = TouchPlayerViewController::launchVideoName(c.w, c.h, c.scale);
        EXPECT_EQ(name.toStdString(), std::string("LaunchAppleArcade_") + c.encoding + ".mp4")
            << c.w << "x" << c.h << "@" << c.scale;
        EXPECT_TRUE(rt::File::exists(mobile::FS::getResourcePath() + u"/" + name)) << name.toStdString();
    }
}

// The sample video decodes through the real decoder: every picture, in time order, as RGBA.
TEST(platform_VideoDecoder, DecodesEveryPictureOfTheSampleInOrder) {
    VideoDecoder* d = VideoDecoder::open(mobile::FS::getResourcePath() + u"/LaunchAppleArcade_4x3.mp4");
    EXPECT_EQ(d->width, 240) << "a 4:3 picture";
    EXPECT_EQ(d->height, 180);
    EXPECT_NEAR(d->frameRate, 12, 0.01);
    EXPECT_NEAR(d->duration, 1.5, 0.1);
    rt::Float last = -1;
    while (d->nextFrame()) {
        EXPECT_GT(d->time, last);
        last = d->time;
    }
    EXPECT_EQ(d->framesDecoded, 18);
    EXPECT_NEAR(last, 17 / 12.0, 0.01);
    // The last picture shows the logo in place: the middle of its red bar.
    const std::uint8_t* px = d->pixels->data() + (static_cast<std::size_t>(126) * 240 + 120) * 4;
    EXPECT_GT(px[0], 130) << "red";
    EXPECT_LT(px[1], 90) << "green";
    EXPECT_LT(px[2], 90) << "blue";
    EXPECT_EQ(px[3], 255);
    EXPECT_FALSE(d->nextFrame());
    d->close();
    d->close();  // twice does nothing

    EXPECT_THROW(VideoDecoder::open(u"/nonexistent/video.mp4"), rt::Error);
    // A file that is not a video.
    EXPECT_THROW(VideoDecoder::open(mobile::FS::getResourcePath() + u"/res.pak"), rt::Error);
}

TEST_F(platform_TouchPlayer, PlaysToTheEndThenReportsOnceNotSkipped) {
    ASSERT_TRUE(player->playVideo(sample()));
    EXPECT_EQ(player->parent, view) << "over the game window's root";
    ASSERT_NE(player->recognizer, nullptr);
    player->advance(1.0);
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(player->player->framesDecoded, 13) << "pictures 0 to 12, the last due at 1 s";
    EXPECT_TRUE(reports.empty());
    player->advance(0.6);
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(reports, (std::vector<bool>{false}));
    EXPECT_EQ(player->parent, nullptr) << "dismissed";
    EXPECT_EQ(player->recognizer, nullptr) << "a tap after the end reaches nothing";
    player->advance(1);
    EXPECT_EQ(reports, (std::vector<bool>{false}));
}

TEST_F(platform_TouchPlayer, ATapSkipsAtOnceAndTheEndSaysNothingMore) {
    ASSERT_TRUE(player->playVideo(sample()));
    player->advance(0.2);
    player->recognizer->onPush(nullptr);
    player->recognizer->onPush(nullptr);
    EXPECT_EQ(reports, (std::vector<bool>{true})) << "two taps, one skip";
    EXPECT_TRUE(player->playing()) << "the video plays on until the game stops it";
    player->advance(5);
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(reports, (std::vector<bool>{true})) << "no second report at the end";
}

TEST_F(platform_TouchPlayer, NothingPlaysWithoutARootOrAVideo) {
    player->stopVideo();  // before any playback: nothing
    EXPECT_FALSE(player->playVideo(mobile::FS::getResourcePath() + u"/missing.mp4"));
    platform::ViewController::root = nullptr;
    EXPECT_FALSE(player->playVideo(sample()));
    EXPECT_FALSE(player->playing());
    player->advance(5);
    EXPECT_TRUE(reports.empty());
}
