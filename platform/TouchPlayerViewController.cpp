#include "platform/TouchPlayerViewController.h"

#include <cmath>

#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g3d/Engine.h"
#include "g3d/mat/Texture.h"
#include "gcore/Pixels.h"
#include "platform/GameCenterViewController.h"
#include "platform/VideoDecoder.h"
#include "rt/Error.h"
#include "rt/Trace.h"

namespace platform {

namespace {

TouchPlayerViewController* instance = nullptr;

}  // namespace

TouchPlayerViewController* TouchPlayerViewController::shared() {
    if (!instance) {
        instance = new TouchPlayerViewController();
        instance->construct(nullptr);
    }
    return instance;
}

bool TouchPlayerViewController::exists() { return instance != nullptr; }

void TouchPlayerViewController::reset() {
    if (instance) instance->stopVideo();
    instance = nullptr;
    skipMark = false;
}

rt::String TouchPlayerViewController::launchVideoName(rt::Float width, rt::Float height, rt::Float scale) {
    // The ratio's tenths: the quotient in double precision, times ten in single precision.
    double q = height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 0;
    auto r = static_cast<rt::Int>(std::floor(static_cast<float>(q) * 10.0f));
    rt::String encoding;
    switch (r) {
        case 13: encoding = u"4x3"; break;
        case 14: encoding = u"4.3x3"; break;
        case 15: encoding = u"4.6x3"; break;
        case 16: encoding = width >= 2304 ? u"16x10_2880" : u"16x10_1440"; break;
        case 17: {
            auto p = static_cast<rt::Int>(std::round(width * scale));
            if (p == 1136 || p == 1334 || p == 1366 || p == 1920)
                encoding = u"16x9_1920";
            else if (p == 2208 || p == 2560)
                encoding = u"16x9_2560";
            else if (p == 3840 || p == 4096)
                encoding = u"16x9_4096";
            else
                encoding = u"16x9_5120";
            break;
        }
        case 21: encoding = u"19.5x9"; break;
        default: encoding = u"16x9_1920"; break;  // 18 to 20 and every other shape
    }
    return u"LaunchAppleArcade_" + encoding + u".mp4";
}

void TouchPlayerViewController::detectTouch() {
    if (!completion || skipMark) return;
    skipMark = true;
    terminate();
}

void TouchPlayerViewController::addGestureController() {
    if (recognizer) return;
    recognizer = g2d::Interactive::create(1, 1, this);
    recognizer->onPush = [this](gcore::Event*) { detectTouch(); };
    layout();
}

void TouchPlayerViewController::removeGestureController() {
    if (recognizer) recognizer->remove();
    recognizer = nullptr;
}

void TouchPlayerViewController::putCallback(rt::Fn<void(bool)> c) { completion = c; }

bool TouchPlayerViewController::playVideo(const rt::String& path) {
    ViewController* root = ViewController::root;
    if (!root || !root->view) return false;
    VideoDecoder* video = nullptr;
    try {
        video = VideoDecoder::open(path);
    } catch (const rt::Error& e) {
        rt::Trace::write(e.message());
        return false;
    }
    // A newer video replaces one still playing.
    if (player) stopVideo();
    root->attach(this);
    addGestureController();
    player = video;
    clock = 0;
    pictureChanged = false;
    // The first picture is on screen from the start.
    if (player->nextFrame()) pictureChanged = true;
    layout();
    return true;
}

void TouchPlayerViewController::stopVideo() {
    if (!player) return;
    player->close();
    player = nullptr;
    remove();
    removeGestureController();
    if (picture) picture->remove();
    picture = nullptr;
    if (texture) texture->dispose();
    texture = nullptr;
}

void TouchPlayerViewController::terminate() {
    if (completion) completion(skipMark);
}

void TouchPlayerViewController::advance(rt::Float dt) {
    if (!player || !(dt > 0) || !std::isfinite(dt)) return;
    clock += dt;
    // Every picture due by now is decoded; the last of them is shown.
    while (player->time + (player->frameRate > 0 ? 1 / player->frameRate : 0) <= clock) {
        if (!player->nextFrame()) {
            // The end of the video: it goes away and, unless skipped, reports its end.
            stopVideo();
            if (!skipMark) terminate();
            return;
        }
        pictureChanged = true;
    }
}

void TouchPlayerViewController::sync(g2d::RenderContext* ctx) {
    advance(ctx->elapsedTime);
    if (player && pictureChanged && g3d::Engine::CURRENT) {
        auto* pixels = new gcore::Pixels(player->width, player->height, player->pixels, gcore::PixelFormat::RGBA);
        if (!texture) {
            texture = g3d::mat::Texture::fromPixels(pixels);
            picture = g2d::Bitmap::create(g2d::Tile::fromTexture(texture), this);
            picture->smooth = true;
            // Behind the recognizer, which must see the taps.
            if (recognizer) addChild(recognizer);
            layout();
        } else {
            texture->uploadPixels(pixels);
        }
        pictureChanged = false;
    }
    // The stage may have changed size (a window resize): the picture keeps covering it.
    layout();
    g2d::Object::sync(ctx);
}

void TouchPlayerViewController::layout() {
    g2d::Scene* scene = getScene();
    rt::Float w = scene && scene->width > 0 ? scene->width : 1, h = scene && scene->height > 0 ? scene->height : 1;
    if (recognizer) {
        recognizer->width = w;
        recognizer->height = h;
    }
    if (picture && player && player->width > 0 && player->height > 0) {
        // The picture covers the whole stage, centred, its overflow cut at the edges.
        rt::Float s = std::max(w / player->width, h / player->height);
        picture->set_scaleX(s);
        picture->set_scaleY(s);
        picture->setPosition((w - player->width * s) / 2, (h - player->height * s) / 2);
    }
}

}  // namespace platform
