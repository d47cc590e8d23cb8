#pragma once

namespace carom {

// In a developer build, switches on the developer branches that each layer keeps behind its own
// flag (the debug buttons' aids, forced events and palettes, the debug score text, advert test
// placements) and gives the developer panel its way into the level editor. A release build leaves
// them all off.
void followDeveloperBuild();

}  // namespace carom
