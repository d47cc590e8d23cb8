/*
 * The stages of a panel's movement, with unknown before its first placing.
 */
#pragma once

namespace carom {

enum class PanelMoverState { offscreen = 0, onscreen = 1, movingOffscreen = 2, movingOnscreen = 3, unknown = 4 };

}  // namespace carom
