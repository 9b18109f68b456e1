#include "pl/Utils.h"

#include <algorithm>

#include "g2d/Scene.h"
#include "mobile/FS.h"
#include "platform/GameCenterViewController.h"
#include "platform/TouchPlayerViewController.h"
#include "rt/File.h"
#include "sdl/Sdl.h"

namespace pl {

using platform::TouchPlayerViewController;

rt::String Utils::launchVideoPath() {
    // The screen's bounds in points: the game window's stage (one point per pixel here), else
    // the display. The game runs in landscape: the long side is the width.
    rt::Float w = 0, h = 0;
    platform::ViewController* root = platform::ViewController::root;
    if (g2d::Scene* scene = root && root->view ? root->view->getScene() : nullptr) {
        w = scene->width;
        h = scene->height;
    }
    if (w <= 0 || h <= 0) {
        w = sdl::Sdl::getScreenWidth();
        h = sdl::Sdl::getScreenHeight();
    }
    return mobile::FS::getResourcePath() + u"/" +
           TouchPlayerViewController::launchVideoName(std::max(w, h), std::min(w, h), 1);
}

void Utils::playVideo(rt::Fn<void(bool)> onEnd) {
    onVideoEnd = onEnd;
    rt::String path = launchVideoPath();
    if (!rt::File::exists(path)) return;
    TouchPlayerViewController* player = TouchPlayerViewController::shared();
    player->putCallback([](bool skipped) {
        rt::Fn<void(bool)> cb = onVideoEnd;
        if (cb) cb(skipped);
    });
    player->playVideo(path);
}

void Utils::stopVideo() {
    if (TouchPlayerViewController::exists()) TouchPlayerViewController::shared()->stopVideo();
}

}  // namespace pl
