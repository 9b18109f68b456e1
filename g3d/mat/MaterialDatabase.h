#pragma once
// Where a material setup would keep named material settings; nothing in the engine fills it.
#include "rt/Object.h"

namespace g3d::mat {

class MaterialDatabase : public rt::Object {};

}  // namespace g3d::mat
