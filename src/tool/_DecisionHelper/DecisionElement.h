#pragma once
// One value under choice in a decision helper: its score and whether a filter put it out.
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool::_DecisionHelper {

template <class T>
class DecisionElement : public rt::Object {
public:
    explicit DecisionElement(const T& item) : item(item) {}

    T item{};
    rt::Float score = 0;
    bool out = false;
};

}  // namespace tool::_DecisionHelper
