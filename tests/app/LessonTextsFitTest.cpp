/*
 * Boots the playable game on a 1080 x 1920 surface and checks that lesson texts are drawn inside
 * their bubble labels, language by language. Each pass switches the localization controller, then
 * goes through two lists: fixed keys, whose texts are looked up here and shown over one small
 * element, and the block lessons, whose texts the panel resolves itself. Both lists follow the
 * same order: show the panel, step a few frames so that it exists and is laid out, measure the
 * glyphs against the label's rectangle, then hide it before the next text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "screens/tutorials/TutorialController.h"
#include "tests/app/PlayableGame.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

// Whether the drawn letters reach more than a pixel and a half past the label's rectangle.
bool inkLeavesFrame(Text& label) {
  const RectTransform* frame = label.gameObject()->getComponent<RectTransform>();
  const TextLayout& layout = label.layout();
  // A label with no rectangle, canvas or glyph counts as fitting, so an empty drawing passes here.
  if (frame == nullptr || frame->canvas() == nullptr || layout.glyphs.empty()) return false;
  // The rectangle is in canvas units and the ink in pixels. At a scale of 1.5, a label 400 units
  // wide lets the ink run from -1.5 to 601.5.
  const float scale = frame->canvas()->scaleFactor();
  const PixelRect& ink = layout.bounds;
  constexpr float kSlack = 1.5f;
  return ink.x < -kSlack || ink.y < -kSlack || ink.x + ink.w > frame->rect().width * scale + kSlack ||
         ink.y + ink.h > frame->rect().height * scale + kSlack;
}

class LessonTextsFitTest : public PlayableGame {
 protected:
  // The base class must have set up the render system by now, since current() is used without a
  // null check.
  LessonTextsFitTest() { RenderSystem::current()->resize(1080, 1920); }
};

// Every lesson's text, in every shipped language, inside its bubble: the tap-anywhere bubble of the
// first-level and map lessons and the bubble of the in-level block lessons.
TEST_F(LessonTextsFitTest, EveryLessonTextFitsItsBubbleInEveryShippedLanguage) {
  ASSERT_TRUE(bootToTheEnd());
  goThroughLessons = false;
  const std::vector<const char*> bubbleKeys{
      "tutorialv3_intro_wumble",       "tutorialv3_intro_block",   "tutorialv3_wumble_block",
      "tutorialv3_ball_counter",       "tutorialv3_catch",         "tutorialv3_advance",
      "tutorialv3_objective",          "tutorialv3_starChest",     "tutorialv3_fastforward",
      "crafting_intro_press_crafting", "events_intro_press_events"};
  const std::vector<AnimatedTutorialEvent> blockLessons = TutorialController::instance()->allTutorials();
  // With no block lessons the second loop would pass without checking anything.
  ASSERT_FALSE(blockLessons.empty());
  RectTransform* element = RectTransform::create("Element", MenuController::instance()->transform());
  element->sizeDelta = {200.0f, 120.0f};
  for (const Language language :
       {Language::English, Language::ChineseSimplified, Language::Japanese, Language::Korean, Language::German,
        Language::French, Language::Spanish, Language::Portuguese, Language::Russian, Language::Arabic}) {
    LocalizationController::instance()->setLanguage(language, true);
    test.step(2);
    for (const char* key : bubbleKeys) {
      const std::string text = LocalizedTextLookup::stringForKey(key);
      // A lookup that gives back the key itself is taken as a missing translation.
      EXPECT_NE(text, key) << static_cast<int>(language) << " lacks " << key;
      PlayfieldHighlightPanel::highlightElement(element, text, HighlightInfoPlacement::above, false, nullptr);
      test.step(3);
      PlayfieldHighlightPanel* shown = PlayfieldHighlightPanel::current();
      // An assertion ends the whole run here because the pointer is used next, while the
      // expectations let the remaining texts and languages still be reported.
      ASSERT_NE(shown, nullptr);
      EXPECT_FALSE(inkLeavesFrame(*shown->anywhereLabel)) << static_cast<int>(language) << " " << key << ": " << text;
      PlayfieldHighlightPanel::hidePanel();
      test.step(3);
    }
    for (const AnimatedTutorialEvent& lesson : blockLessons) {
      PlayfieldHighlightPanel::ShowHighlight(lesson, nullptr);
      test.step(3);
      PlayfieldHighlightPanel* shown = PlayfieldHighlightPanel::current();
      ASSERT_NE(shown, nullptr);
      EXPECT_NE(shown->shownText(), lesson.infoLocKey);
      EXPECT_FALSE(inkLeavesFrame(*shown->informationLabel))
          << static_cast<int>(language) << " " << lesson.infoLocKey << ": " << shown->shownText();
      PlayfieldHighlightPanel::hidePanel();
      test.step(3);
    }
  }
}

}  // namespace
}  // namespace carom
