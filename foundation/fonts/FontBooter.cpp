/*
 * Lays out each configured character set, per size and style, against the shared glyph cache and
 * discards the layout. Boot does this before reporting completion, and a return from pause repeats
 * it on the next frame.
 */
#include "foundation/fonts/FontBooter.h"

#include "engine/scheduling/AnimationHelper.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "platform/core/GameObject.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/TextLayout.h"

namespace carom {

void FontBooter::bootstrap(BootCompletion completion) {
  CacheFonts();
  // Registers once only, since the controller keeps duplicates and would call back once for each.
  if (!registered_) ApplicationPauseController::registerForPauses(this);
  registered_ = true;
  completion();
}

void FontBooter::CacheFonts() {
  for (const CacheFont& entry : FontsToCache) {
    if (!entry.TheFont) continue;
    TextSettings settings;
    settings.language = *entry.TheFont;
    settings.wrap = false;
    settings.richText = false;
    // Both ends are included: sizes 20 to 22 with bold make 3 x 2 = 6 sets. A minimum above the
    // maximum makes none.
    for (int size = entry.MaxSizeToCache; size >= entry.MinSizeToCache; --size) {
      settings.fontSize = size;
      for (const int style : {static_cast<int>(kFontNormal), static_cast<int>(kFontBold)}) {
        if (style == kFontBold && !entry.AlsoCacheBoldStyle) continue;
        settings.fontStyle = style;
        TextLayout::build(entry.FontGlyphsToCache, settings, 1e6f, 1e6f, GlyphCache::shared(), FontLibrary::shared());
        ++preparedSets_;
      }
    }
  }
}

void FontBooter::appDidReturnFromPause() {
  if (!gameObject()->activeInHierarchy()) return;
  const Ref<FontBooter> self(this);
  // The component may be gone by the next frame, so the callback looks it up again through the
  // reference.
  AnimationHelper::playOnNextFrame(this, [self] {
    if (FontBooter* booter = self.get()) booter->CacheFonts();
  });
}

void FontBooter::onDestroy() {
  if (registered_) ApplicationPauseController::deregisterForPauses(this);
}

}  // namespace carom
