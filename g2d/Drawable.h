#pragma once
// A scene node that draws something: it adds to the node a colour multiplier, a filtering
// choice, tile wrapping and a list of extra shaders that the render context links with its 2D
// base shader while the drawable is drawn. Colour add and colour matrix are such shaders, made
// on first use and dropped again when cleared, so a plain drawable links the base shader only.
#include <optional>

#include "g2d/Object.h"
#include "gsl/ShaderList.h"

namespace g3d {
class Matrix;
class Vector;
struct ColorAdjust;
}  // namespace g3d
namespace gsl {
class Shader;
}

namespace g2d {

class Drawable : public Object {
public:
    // -- life cycle --
    Drawable();
    static Drawable* create(Object* parent = nullptr) { return (new Drawable())->construct(parent); }

    // -- drawing --
    // Draws the tile through the render context; a missing tile is a 5 x 5 square without
    // texture, which draws magenta.
    void emitTile(RenderContext* ctx, Tile* tile) override;

    // -- shaders --
    // Inserted before the first shader of equal or greater priority. Throws "Can't add null
    // shader". Returns the shader.
    virtual gsl::Shader* addShader(gsl::Shader* s);
    // The first shader of class T (or a subclass), in list order.
    template <class T>
    T* getShader() const;
    // Unlinks exactly that shader; whether it was there.
    bool removeShader(gsl::Shader* s);
    // A colour added after texturing and tint (red, green, blue; alpha untouched); none removes it.
    g3d::Vector* set_colorAdd(g3d::Vector* v);
    g3d::Vector* get_colorAdd() const;
    // A 4 x 4 matrix the colour goes through; none removes it.
    g3d::Matrix* set_colorMatrix(g3d::Matrix* m);
    g3d::Matrix* get_colorMatrix() const;
    // Sets the colour matrix to the adjustment; none removes the matrix.
    void adjustColor(const std::optional<g3d::ColorAdjust>& adjust);

    g3d::Vector* color = nullptr;       // red, green, blue, alpha multipliers; (1, 1, 1, 1)
    std::optional<bool> smooth;         // bilinear filtering; absent: the render context decides
    bool tileWrap = false;              // repeat instead of clamp (not while filtered, outside the filter pass)
    gsl::ShaderList* shaders = nullptr; // ascending priority

protected:
    Drawable* construct(Object* parent) {
        Object::construct(parent);
        return this;
    }
};

template <class T>
T* Drawable::getShader() const {
    for (gsl::ShaderList* l = shaders; l; l = l->next)
        if (auto* s = dynamic_cast<T*>(l->s)) return s;
    return nullptr;
}

}  // namespace g2d
