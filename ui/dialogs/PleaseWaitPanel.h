#pragma once

namespace carom {

// The modal busy panel shown while something the player waits for is under way.
class PleaseWaitPanel {
 public:
  static constexpr const char* kPanelName = "PleaseWait";

  // Moves the shared close button below the panel in the drawing order and opens it.
  static void show();
  // Takes the panel off the stack wherever it stands and moves it out; the panel below is not
  // re-shown. Nothing when the panel is not loaded.
  static void hide();
};

}  // namespace carom
