#include "ui/OptionsBase.h"

namespace ui {

bool OptionsBase::shouldUpdateEveryWidget = false;

}  // namespace ui
