#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/boot/BootableComponent.h"
#include "foundation/pause/IPauseable.h"

namespace carom {

// Prepares the glyphs of the listed fonts at boot and again one frame after every return from
// pause, so the first frames that show them do not stall.
class FontBooter : public BootableComponent, public IPauseable {
 public:
  struct CacheFont {
    // The font chain (Text::language); none leaves the entry out.
    std::optional<std::string> TheFont;
    std::string FontGlyphsToCache = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int MinSizeToCache = 100;
    int MaxSizeToCache = 100;
    bool AlsoCacheBoldStyle = false;
  };

  std::vector<CacheFont> FontsToCache;

  void bootstrap(BootCompletion completion) override;
  void CacheFonts();
  void prepareForPause() override {}
  void appDidReturnFromPause() override;

  // Glyph sets prepared so far (one per font, size and style).
  int preparedSets() const { return preparedSets_; }

 protected:
  void onDestroy() override;

 private:
  bool registered_ = false;
  int preparedSets_ = 0;
};

}  // namespace carom
