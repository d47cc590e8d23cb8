#pragma once

namespace carom {

// The recipe of the progress panel ("ProgressPanel") with its tiles and rows: a card between the
// top and bottom bars with the tab buttons on top and the three tab pages under them.
class ProgressPanelTemplate {
 public:
  static constexpr const char* kSelfieTemplate = "ProgressPanelSelfie";
  static constexpr const char* kStickerTemplate = "ProgressPanelSticker";

  // Registers the panel's recipe and those of its tiles and rows (once).
  static void registerTemplates();
};

}  // namespace carom
