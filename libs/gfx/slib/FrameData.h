#pragma once
// One frame of a sprite-library group: where its trimmed picture lies on a page, and where the
// untrimmed picture it was cut from lies around it (at the frame's display scale).
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Tile;
}

namespace libs::gfx::slib {

class FrameData : public rt::Object {
public:
    FrameData(rt::Int page, rt::Int x, rt::Int y, rt::Int wid, rt::Int hei, rt::Int realX, rt::Int realY,
              rt::Int realWid, rt::Int realHei, rt::Float scale, g2d::Tile* tile = nullptr)
        : page(page), x(x), y(y), wid(wid), hei(hei), realX(realX), realY(realY), realWid(realWid),
          realHei(realHei), scale(scale), tile(tile) {}

    rt::Int page = 0;  // index into the library's pages
    rt::Int x = 0;     // rectangle on the page, texture pixels
    rt::Int y = 0;
    rt::Int wid = 0;
    rt::Int hei = 0;
    rt::Int realX = 0;  // untrimmed origin from the trimmed rectangle, scaled; zero or negative
    rt::Int realY = 0;
    rt::Int realWid = 0;  // untrimmed size, scaled
    rt::Int realHei = 0;
    rt::Float scale = 1;
    g2d::Tile* tile = nullptr;  // unused by the library itself
};

}  // namespace libs::gfx::slib
