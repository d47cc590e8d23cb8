#include <gtest/gtest.h>

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/GlyphPreparer.h"
#include "platform/text/TextLayout.h"

namespace carom {
namespace {

// Preparing a list of texts leaves the cache holding every cell that laying each of them out would
// have rendered, while texts whose glyphs are all known are passed over.
TEST(GlyphPreparer, RendersWhatFullLayoutsWouldAndSkipsTextsWithNothingNew) {
  struct Case {
    const char* text;
    bool prepared;
  };
  const Case cases[] = {
      {"Play", true},
      {"Play again", true},
      {"again", false},
      {"<color=red>Go</color>", true},  // the tag's letters are not shown
      {"Go", false},
      {"a<b", true},                       // so '<' is still new here
      {"b<a", false},
      {"again\nPlay", false},
      {"(\u05E9\u05DC)", true},           // right to left: the brackets show mirrored
      {"(\u05E9\u05DC)", true},
      {"(P)", true},                       // the upright brackets are still new
      {"\u0628\u0628\u0628", true},        // shaped: each run is its own cell
      {"\u0628", true},
      {"\u4F60\u597D", true},
      {"\u597D\u4F60", false},
      {"", false},
  };
  TextSettings settings;
  settings.fontSize = 40;
  settings.wrap = false;
  GlyphCache prepared(FontLibrary::shared());
  GlyphCache laidOut(FontLibrary::shared());
  GlyphPreparer preparer(settings, prepared, FontLibrary::shared());
  for (const Case& c : cases) {
    EXPECT_EQ(preparer.prepare(c.text), c.prepared) << c.text;
    TextLayout::build(c.text, settings, 1e6f, 1e6f, laidOut, FontLibrary::shared());
    EXPECT_EQ(prepared.renders(), laidOut.renders()) << c.text;
  }
  EXPECT_GT(prepared.renders(), 0u);
}

}  // namespace
}  // namespace carom
