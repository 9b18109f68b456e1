#include "mobile/Social.h"

namespace mobile {

bool Social::isSignedIn = false;

}  // namespace mobile
