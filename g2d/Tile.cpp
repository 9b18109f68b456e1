#include "g2d/Tile.h"

#include "g3d/mat/Texture.h"

namespace g2d {

Tile::Tile(g3d::mat::Texture* tex, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int dx, rt::Int dy)
    : dx(dx), dy(dy), x(x), y(y), width(w), height(h) {
    if (tex) setTexture(tex);
}

Tile* Tile::fromTexture(g3d::mat::Texture* t) { return new Tile(t, 0, 0, t->width, t->height); }

Tile* Tile::fromColor(rt::Int color, rt::Int width, rt::Int height, rt::Float alpha) {
    Tile* t = new Tile(g3d::mat::Texture::fromColor(color, alpha), 0, 0, 1, 1);
    t->width = width;
    t->height = height;
    return t;
}

Tile* Tile::clone() {
    Tile* t = new Tile(nullptr, x, y, width, height, dx, dy);
    t->innerTex = innerTex;
    t->u = u;
    t->v = v;
    t->u2 = u2;
    t->v2 = v2;
    return t;
}

void Tile::dispose() {
    if (innerTex) innerTex->dispose();
    innerTex = nullptr;
}

bool Tile::isDisposed() { return innerTex == nullptr || innerTex->isDisposed(); }

void Tile::setTexture(g3d::mat::Texture* tex) {
    innerTex = tex;
    if (!tex) return;
    rt::Float tw = tex->width, th = tex->height;
    u = x / tw;
    v = y / th;
    u2 = (x + width) / tw;
    v2 = (y + height) / th;
}

Tile* Tile::sub(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int dx, rt::Int dy) {
    return new Tile(innerTex, this->x + x, this->y + y, w, h, dx, dy);
}

Tile* Tile::center() { return sub(0, 0, width, height, -(width >> 1), -(height >> 1)); }

void Tile::setPosition(rt::Int x, rt::Int y) {
    this->x = x;
    this->y = y;
    if (innerTex) setTexture(innerTex);
}

void Tile::setSize(rt::Int w, rt::Int h) {
    width = w;
    height = h;
    if (!innerTex) return;
    u2 = (x + w) / static_cast<rt::Float>(innerTex->width);
    v2 = (y + h) / static_cast<rt::Float>(innerTex->height);
}

void Tile::scaleToSize(rt::Int w, rt::Int h) {
    width = w;
    height = h;
}

void Tile::flipX() {
    rt::Float t = u;
    u = u2;
    u2 = t;
    dx = -dx - width;
}

void Tile::flipY() {
    rt::Float t = v;
    v = v2;
    v2 = t;
    dy = -dy - height;
}

}  // namespace g2d
