/*
 * Drives the opening story, the onboarding panel and the onboarding prompt in simulated time,
 * checking what a tap or a press does at a given moment. The fixture builds the panels from their
 * template under a canvas of 1080 by 1920 and looks them up once the menu has started. The tests
 * then alternate input with a counted number of frames, so the timing checks rest on the step
 * length below. Completion callbacks are counted rather than merely noticed, which exposes one
 * that runs twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "screens/onboarding/OnboardingPrompt.h"
#include "screens/onboarding/OnboardingTemplate.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/onboarding/OpeningAnimaticPanel.h"
#include "screens/onboarding/OpeningAnimaticSVGSwap.h"
#include "tests/ui/panels/PanelFixture.h"

namespace carom {
namespace {

// One frame lasts 0.05 s, which makes 20 frames a second. The two constants must change together,
// or the frame counts in the tests no longer match the seconds they stand for.
constexpr double kStep = 0.05;
constexpr int kFramesPerSecond = 20;

// A picture told apart by its name.
Sprite mood(const char* name) {
  Sprite sprite;
  sprite.bitmapPath = name;
  return sprite;
}

class OnboardingPanelsTest : public PanelFixture {
 protected:
  OnboardingPanelsTest() : PanelFixture(kStep) {
    root->getComponent<RectTransform>()->sizeDelta = {1080.0f, 1920.0f};
    root->addComponent<Canvas>();
    OnboardingTemplate::build(root->transform());
    // The cloud-save choice that can interrupt the story.
    addPanel("SaveGamePanel", true);
    // Runs after the last panel is added, so that the menu starts with the save choice and the
    // onboarding panels in place.
    menu->bootstrap();
    animatic = findObjectOfType<OpeningAnimaticPanel>(true);
    onboarding = findObjectOfType<OnboardingV3Panel>(true);
  }

  bool animaticShowing() const { return MenuController::panelIsShowing(OpeningAnimaticPanel::kPanelName); }

  OpeningAnimaticPanel* animatic = nullptr;
  OnboardingV3Panel* onboarding = nullptr;
};

TEST_F(OnboardingPanelsTest, SkippingTheStoryTakesTwoTapsTheSecondAtLeastAShortWhileAfterTheFirst) {
  ASSERT_NE(animatic, nullptr);
  int completions = 0;
  OpeningAnimaticPanel::ShowOpeningAnimaticPanel([&completions] { ++completions; });
  game.step(2);
  ASSERT_TRUE(animaticShowing());

  // This tap comes about 0.1 s into the story. Had it counted, the prompt would be up 0.35 s
  // later, well before the check ten frames (0.5 s) from here.
  animatic->OnPointerClick();
  game.step(kFramesPerSecond / 2);
  EXPECT_FALSE(animatic->canContinue) << "a tap in the first 0.8 s is ignored";
  game.step(kFramesPerSecond / 2);
  animatic->OnPointerClick();
  EXPECT_FALSE(animatic->canContinue) << "the prompt comes 0.35 s after the tap";
  game.step(kFramesPerSecond / 2);
  EXPECT_TRUE(animatic->canContinue);
  EXPECT_TRUE(animatic->continueBits->activeSelf());
  // Only 0.5 s have passed since the accepted tap, so this one is refused although the prompt is
  // already up.
  animatic->OnPointerClick();
  game.step(2);
  EXPECT_TRUE(animaticShowing()) << "the second tap must come 0.8 s after the first";
  // Ten more frames put the next tap about 1.1 s after the accepted one but only 0.6 s after the
  // refused one. It closes the story, so a refused tap does not restart the wait.
  game.step(kFramesPerSecond / 2);
  animatic->OnPointerClick();
  game.step(3);
  EXPECT_FALSE(animaticShowing());
  EXPECT_EQ(completions, 1);
}

TEST_F(OnboardingPanelsTest, TheStoryPlaysItsMoodsInOrderAndHidesItselfAfterTheLastHeldWhileASaveChoiceShows) {
  ASSERT_NE(animatic, nullptr);
  OpeningAnimaticSVGSwap* swap = animatic->svgSwap.get();
  ASSERT_NE(swap, nullptr);
  swap->wumbleSVGAssets = {mood("standard"), mood("shocked"), mood("frazzled"), mood("determined")};
  int completions = 0;
  OpeningAnimaticPanel::ShowOpeningAnimaticPanel([&completions] { ++completions; });
  game.step(2);
  EXPECT_EQ(swap->wumble->sprite.bitmapPath, "standard");
  float seconds = 0.0f;
  for (const OpeningAnimaticPanel::Beat& beat : animatic->story) seconds += beat.seconds;
  // The two extra frames carry the story past the end of its first beat, even where the cast to
  // int dropped part of a frame.
  game.step(static_cast<int>(animatic->story[0].seconds * kFramesPerSecond) + 2);
  EXPECT_EQ(swap->wumble->sprite.bitmapPath, "shocked");

  // A cloud-save choice over the story holds it.
  MenuController::showUI("SaveGamePanel");
  // Runs for the length of the whole story. Without the hold it would have ended by now; instead
  // its speed is zero and it stays on screen.
  game.step(static_cast<int>(seconds * kFramesPerSecond));
  EXPECT_EQ(animatic->animationSpeed, 0.0f);
  EXPECT_TRUE(animaticShowing());
  MenuController::hideUI("SaveGamePanel");
  game.step(static_cast<int>(seconds * kFramesPerSecond) + 4);
  EXPECT_FALSE(animaticShowing());
  EXPECT_EQ(completions, 1);
}

TEST_F(OnboardingPanelsTest, AMissingMoodArtIsLoggedAndChangesNothing) {
  OpeningAnimaticSVGSwap* swap = animatic->svgSwap.get();
  swap->wumbleSVGAssets = {mood("standard"), mood("shocked"), mood("frazzled"), mood("determined")};
  swap->setState(OpeningAnimaticSVGSwap::characterState::frazzled);
  // Only the ball pictures are removed, while the list for wumble still holds a shocked one. The
  // unchanged frazzled picture shows that one empty list holds back the whole swap, so the two
  // never disagree.
  swap->wumbleBallSVGAssets.clear();
  swap->setState(OpeningAnimaticSVGSwap::characterState::shocked);
  EXPECT_EQ(swap->wumble->sprite.bitmapPath, "frazzled");
  EXPECT_TRUE(game.log().contains("ERROR! there are no SVG assets set to swap to from the animation"));
}

TEST_F(OnboardingPanelsTest, TwoPressesOfTryItWithinHalfASecondCountAsOne) {
  ASSERT_NE(onboarding, nullptr);
  game.step(kFramesPerSecond);
  const auto presses = [this] { return game.log().count("[ONBOARDINGv3] tryItButtonWasPressed"); };
  onboarding->tryItButtonWasPressed();
  game.step(kFramesPerSecond / 4);
  onboarding->tryItButtonWasPressed();
  EXPECT_EQ(presses(), 1u);
  // The third press comes 0.75 s after the accepted one and 0.5 s after the ignored one.
  game.step(kFramesPerSecond / 2);
  onboarding->tryItButtonWasPressed();
  EXPECT_EQ(presses(), 2u) << "a press half a second after the accepted one counts";
}

TEST_F(OnboardingPanelsTest, APromptComesInHiddenWithItsTextAndShowsOnDemand) {
  GameObject* holder = GameObject::create("Prompt");
  // The holder stays inactive while the references and the text are set, so that the prompt finds
  // them complete when activation lets it set itself up.
  holder->setActive(false);
  GameObject* parent = GameObject::create("Content", holder->transform());
  Text* text = GameObject::create("Text", holder->transform())->addComponent<Text>();
  auto* prompt = holder->addComponent<OnboardingPrompt>();
  prompt->promptContentParent = Ref<GameObject>(parent);
  prompt->promptText = Ref<Text>(text);
  prompt->promptContent = "Swipe!";
  holder->setActive(true);
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "Swipe!");
  prompt->SetActiveState(true);
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_TRUE(text->gameObject()->activeSelf());
}

}  // namespace
}  // namespace carom
