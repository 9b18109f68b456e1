#pragma once
// Transforms the colours of a node's subtree, alpha included, by a 4 x 4 matrix (row vector
// (r, g, b, a) times the matrix) with the screen colour-matrix pass, into a target of the
// input's size.
#include "g2d/filter/Filter.h"

namespace g3d {
class Matrix;
}
namespace g3d::pass {
class ColorMatrix;
}

namespace g2d::filter {

class ColorMatrix : public Filter {
public:
    explicit ColorMatrix(g3d::Matrix* m = nullptr);

    Tile* draw(RenderContext* ctx, Tile* input) override;

    g3d::pass::ColorMatrix* pass = nullptr;
};

}  // namespace g2d::filter
