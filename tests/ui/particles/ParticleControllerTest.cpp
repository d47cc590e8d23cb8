/*
 * Plays effects from the fixture's small library and checks what the controller does with them
 * through pool counts, loop handles, completion callbacks and idle camera counts. One-shot effects
 * return to the pool by time, while looping ones run until their handle is stopped. Effects shown
 * in the interface also take a camera, which goes back for reuse when the loop stops. The last
 * test needs no controller and feeds block colours straight to a debris effect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "tests/support/TestGame.h"
#include "tests/ui/particles/ParticleFixture.h"
#include "ui/particles/ParticleController.h"
#include "ui/particles/ParticleLibrary.h"
#include "ui/particles/ParticleLibraryReader.h"
#include "ui/particles/ParticlePanel.h"
#include "ui/particles/ParticlePool.h"
#include "ui/particles/PoolableParticleSystemDestroyedBlock.h"
#include "ui/particles/UIParticleCamera.h"

namespace carom {
namespace {

using ParticleControllerTest = ParticleFixture;

TEST_F(ParticleControllerTest, KeysIgnoreCaseAndBadEntriesAreLoggedNotPlayed) {
  int done = 0;
  // A one-shot effect gives no handle, since it ends by itself; the lower-case key still finds
  // "UI_Fireworks".
  EXPECT_EQ(controller->playParticleEventAtSource("ui_fireworks", *source, 0.0f, [&] { ++done; }), std::nullopt);
  EXPECT_EQ(controller->pool().activeCount(eventTemplate("UI_Fireworks")), 1u);

  controller->playParticleEventAtSource("Nothing_Such", *source);
  EXPECT_TRUE(game.log().contains("[ParticleController] CANNOT FIND PARTICLE EVENT WITH KEY: [Nothing_Such]"));
  // This key is in the library but its effect file does not exist, so it gets a different message
  // from the unknown key above.
  controller->playParticleEventAtSource("no_file", *source);
  EXPECT_TRUE(game.log().contains("[ParticleController] PARTICLE EVENT WITH KEY HAS NULL SYSTEM: [no_file]"));
  // This message comes from reading the library in the fixture, as no play here uses the "Escape"
  // event.
  EXPECT_TRUE(game.log().contains("[ParticleLibraryReader] Effect name '../burst' of Escape is not a file name"));
}

TEST_F(ParticleControllerTest, AOneShotCopyGoesBackAfterItsDurationAndIsPlacedAtTheSource) {
  int done = 0;
  controller->playParticleEventAtSource("UI_Fireworks", *source, 30.0f, [&] { ++done; });
  GameObject& original = eventTemplate("UI_Fireworks");
  // 0.9 s after the start the copy is still out; the next two frames reach 1.1 s, past its return.
  game.step(9);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(controller->pool().activeCount(original), 1u);
  game.step(2);
  EXPECT_EQ(done, 1) << "the completion runs when the copy is pooled, 1 s after its start";
  EXPECT_EQ(controller->pool().idleCount(original), 1u);

  // The same copy is reused, at the new place, with its new rotation.
  controller->playParticleEventAtSource("UI_Fireworks", *source, 30.0f);
  // Copies are looked for among the siblings of the template; the active one that is not the
  // template itself is the copy now playing. If the template has no parent the list is empty, and
  // the assertion below stops the test before the pointer is used.
  const GameObject* copy = nullptr;
  for (Transform* child :
       original.transform()->parent() ? original.transform()->parent()->children() : std::vector<Transform*>{})
    if (child->gameObject() != &original && child->gameObject()->activeSelf()) copy = child->gameObject();
  ASSERT_NE(copy, nullptr);
  // The source stands at (2, 3, 0): x and y are taken from it, while z becomes -5.
  EXPECT_EQ(copy->transform()->position(), (Vector3{2.0f, 3.0f, -5.0f}));
  EXPECT_FLOAT_EQ(copy->transform()->localRotation(), 30.0f);
  // No idle copy is left, so the play took the pooled one instead of making another.
  EXPECT_EQ(controller->pool().idleCount(original), 0u);
}

TEST_F(ParticleControllerTest, LoopingCopiesHaveTheirOwnHandlesAndStopApart) {
  int firstDone = 0;
  // One copy is a child of the source and the other is only placed there, yet each gets a handle
  // of its own from the same template.
  const auto first = controller->playParticleEventAsChildOfSource("UI_Confetti", *source, 0.0f, [&] { ++firstDone; });
  const auto second = controller->playParticleEventAtSource("UI_Confetti", *source);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // Three seconds is three times the loop's duration of 1 s.
  game.step(30);
  EXPECT_EQ(controller->pool().activeCount(eventTemplate("UI_Confetti")), 2u) << "loops never go back by themselves";

  controller->stopLoopingParticles(*first);
  EXPECT_EQ(firstDone, 1);
  EXPECT_FALSE(controller->isLooping(*first));
  EXPECT_TRUE(controller->isLooping(*second));
  EXPECT_EQ(controller->pool().activeCount(eventTemplate("UI_Confetti")), 1u);
  // Stopping a handle that has already ended, or an empty one, has no effect: the completion has
  // still run just once.
  controller->stopLoopingParticles(*first);
  controller->stopLoopingParticles("");
  EXPECT_EQ(firstDone, 1);
}

TEST_F(ParticleControllerTest, TheCullListsMatchIdPrefixesOnTheirOwnTierOnly) {
  // Only the low tier has an entry, and it is a prefix: it also matches "UI_Confetti_Single", but
  // not "ui_fireworks".
  controller->particlesToCullOnLow = {"UI_Confetti"};
  struct Case {
    QualityLevel quality;
    const char* key;
    bool plays;
  };
  // The first row is culled by the prefix and the second is not. The last two repeat the first key
  // on the other tiers, where the low list must not count.
  for (const Case& c :
       {Case{QualityLevel::Low, "UI_Confetti_Single", false}, Case{QualityLevel::Low, "ui_fireworks", true},
        Case{QualityLevel::Medium, "UI_Confetti_Single", true}, Case{QualityLevel::High, "UI_Confetti_Single", true}}) {
    DeviceInfo::sharedDeviceInfo().quality = c.quality;
    // The template lookup compares IDs exactly, so the lower-case key has to be mapped to its real
    // ID by hand.
    GameObject& original = eventTemplate(c.key == std::string("ui_fireworks") ? "UI_Fireworks" : c.key);
    // No time passes between rows, so earlier copies are still playing. The High row starts from
    // one active copy left by the Medium row, and only the difference tells whether this play
    // added one.
    const std::size_t before = controller->pool().activeCount(original);
    controller->playParticleEventAtSource(c.key, *source);
    EXPECT_EQ(controller->pool().activeCount(original) - before, c.plays ? 1u : 0u) << c.key;
  }
  controller->particlesToCullOnMedium = {"UI_"};
  DeviceInfo::sharedDeviceInfo().quality = QualityLevel::Medium;
  EXPECT_FALSE(controller->playEventInUI("UI_Confetti", GameObject::create("Image")->addComponent<RawImage>()));
  EXPECT_EQ(controller->idleUICameras(), 0u);
  EXPECT_EQ(controller->uiParticleCamPosition.x, 1000.0f) << "a culled interface effect takes no camera";
}

TEST_F(ParticleControllerTest, InterfaceCamerasStand50ApartAndAreReusedInReturnOrder) {
  auto* first = GameObject::create("First")->addComponent<RawImage>();
  auto* second = GameObject::create("Second")->addComponent<RawImage>();
  // Starting from an inactive image shows that playing into it also switches it on.
  first->gameObject()->setActive(false);
  const auto a = controller->playEventInUI("UI_Confetti", first);
  const auto b = controller->playEventInUI("UI_Confetti", second);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  const std::vector<UIParticleCamera*> made = findObjectsOfType<UIParticleCamera>();
  ASSERT_EQ(made.size(), 2u);
  // The order of the found cameras is not relied on, so the distance is taken without its sign.
  EXPECT_FLOAT_EQ(std::abs(made[0]->transform()->position().x - made[1]->transform()->position().x), 50.0f);

  // Returned second first: the next two plays take the second camera, then the first.
  UIParticleCamera* cameraOfB =
      made[0]->transform()->position().x > made[1]->transform()->position().x ? made[0] : made[1];
  // The camera returned first is taken first: b goes back before a, so the next play must enable
  // b's camera, told apart above by its larger x.
  controller->stopLoopingParticles(*b);
  controller->stopLoopingParticles(*a);
  EXPECT_EQ(controller->idleUICameras(), 2u);
  EXPECT_FALSE(cameraOfB->theCamera->enabled());
  controller->playEventInUI("UI_Confetti", second);
  EXPECT_TRUE(cameraOfB->theCamera->enabled());
  EXPECT_EQ(controller->idleUICameras(), 1u);
  // Still two cameras in all, so the third play reused one and made none.
  EXPECT_EQ(findObjectsOfType<UIParticleCamera>().size(), 2u);

  controller->playEventInUI("UI_Confetti", nullptr);
  EXPECT_TRUE(game.log().contains("[UIParticleCamera] prepareForParticles() was passed a null"));
  // A play without an image leaves the idle count at 1, so the failed attempt does not use up a
  // camera.
  EXPECT_EQ(controller->idleUICameras(), 1u);
}

TEST_F(ParticleControllerTest, APanelStopsItsLoopWhenItPlaysAgainOrIsDisabled) {
  GameObject* panelObject = GameObject::create("Panel");
  auto* panel = panelObject->addComponent<ParticlePanel>();
  panel->renderImage = Ref<RawImage>(GameObject::create("Picture", panelObject->transform())->addComponent<RawImage>());
  panel->playEvent("UI_Confetti");
  // Copied now, because the next play replaces the handle held by the panel.
  const auto firstLoop = panel->particleID;
  ASSERT_TRUE(firstLoop);
  panel->playEvent("UI_Confetti");
  EXPECT_FALSE(controller->isLooping(*firstLoop));
  const auto secondLoop = panel->particleID;
  // Disabling the panel must do three things: stop the running loop, clear the handle and hide the
  // image.
  panelObject->setActive(false);
  EXPECT_FALSE(controller->isLooping(*secondLoop));
  EXPECT_FALSE(panel->particleID);
  EXPECT_FALSE(panel->renderImage->gameObject()->activeSelf());
}

TEST(PoolableParticleSystemDestroyedBlockTest, DebrisTakesTheBlocksColoursLessOutlineWhitesAndRepeats) {
  TestGame game;
  auto* effect = GameObject::create("Debris")->addComponent<PoolableParticleSystemDestroyedBlock>();
  auto* system = effect->gameObject()->addComponent<ParticleSystem>();
  effect->theSystem = Ref<ParticleSystem>(system);
  const Rgba outline{0.2f, 0.1f, 0.3f, 1.0f};
  const Rgba red{1.0f, 0.0f, 0.0f, 1.0f};
  const Rgba blue{0.0f, 0.0f, 1.0f, 1.0f};
  effect->cullColor = outline;
  // Of the five colours the outline and white are dropped and red counts once, which leaves red
  // and blue.
  effect->takeColours({outline, red, red, Rgba::white(), blue});
  ASSERT_EQ(effect->colorKeys.size(), 2u);
  // A key's time is its number divided by the count of colours passed in, not of those kept: 1/5 =
  // 0.2 and 2/5 = 0.4.
  EXPECT_FLOAT_EQ(effect->colorKeys[0].time, 0.2f);
  EXPECT_FLOAT_EQ(effect->colorKeys[1].time, 0.4f);
  ASSERT_TRUE(system->main.startColorGradient);
  EXPECT_EQ(system->main.startColorGradient->mode(), GradientMode::Fixed);
  // In fixed mode a time takes the colour of the next key with no blending: 0.1 lies before the
  // key at 0.2 and gives red, 0.3 lies before the key at 0.4 and gives blue.
  EXPECT_EQ(system->main.startColorGradient->evaluate(0.1f), red);
  EXPECT_EQ(system->main.startColorGradient->evaluate(0.3f), blue);

  std::vector<Rgba> many;
  for (int i = 0; i < 12; ++i) many.push_back({0.05f * static_cast<float>(i), 0.3f, 0.2f, 1.0f});
  effect->takeColours(many);
  EXPECT_EQ(effect->colorKeys.size(), 8u) << "only the first eight usable colours make keys";
  EXPECT_EQ(effect->colorKeys.back().color, many[8]) << "the third matches the outline and is left out";
  // The last key is the eighth kept out of twelve given, hence 8/12, although its colour stood
  // ninth in the list.
  EXPECT_FLOAT_EQ(effect->colorKeys.back().time, 8.0f / 12.0f);
}

}  // namespace
}  // namespace carom
