#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class CanvasGroup;

// A desktop tool for marketing pictures: releasing "]" saves the screen drawn at many times its
// resolution, with more anti-aliasing and without the interface canvas when one is given, to the
// desktop folder as "BigScreenshot_<multiple>x_<MM-dd-HH-mm-ss>.png". The multiple is lowered until
// the picture's larger side fits `largestSide`, so that it fits in memory and in a texture.
class BigScreenshot : public Component {
 public:
  static constexpr int kLargestSide = 8192;
  static constexpr float kRestoreSeconds = 0.5f;

  int rezMultiplier = 16;
  int aa = 8;
  Ref<CanvasGroup> uiCanvas;
  int largestSide = kLargestSide;

  // The multiple a capture of the current screen uses (at least 1).
  int captureMultiple() const;
  // Saves the picture now; the file written, or an empty path (logged) when it could not be.
  std::filesystem::path takeScreenshot();

 protected:
  void update() override;

 private:
  static Routine restoreAfterCapture(Ref<BigScreenshot> self, int antiAliasing);
};

}  // namespace carom
