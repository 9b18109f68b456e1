#include "ui/Wrapper.h"

namespace ui {

void Wrapper::calcAbsPos() {
    matA = get_scaleX();
    matB = 0;
    matC = 0;
    matD = get_scaleY();
    if (!parent) {
        absX = get_x();
        absY = get_y();
        return;
    }
    absX = parent->absX + get_x() * parent->matA + get_y() * parent->matC;
    absY = parent->absY + get_x() * parent->matB + get_y() * parent->matD;
}

}  // namespace ui
