#include "g2d/BatchElement.h"

#include "g2d/SpriteBatch.h"

namespace g2d {

bool BatchElement::update(rt::Float et) { return true; }

void BatchElement::remove() {
    if (batch) batch->delete_(this);
}

}  // namespace g2d
