/*
 * Answers a level press, whatever its number, only by calling standingIn.
 */
#include "meta/map/MapScreen.h"

namespace carom {

void MapScreen::levelButtonWasPressed(int) { standingIn("MapScreen"); }

}  // namespace carom
