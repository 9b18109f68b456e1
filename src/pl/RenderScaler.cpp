#include "pl/RenderScaler.h"

namespace pl {

rt::Float RenderScaler::scale = 1;

}  // namespace pl
