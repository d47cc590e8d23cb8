/*
 * Drives a rig of disco lights through its idle state, the short party after a screen clear and
 * the lasting party of a completed level. The fixture wires beams, speakers and coloured particles
 * to one party component. The test then posts notifications by name, steps frames and reads back
 * the state: light alpha, the secondary beam, animator duration and particle speed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/particles/DiscoLight.h"
#include "ui/particles/DiscoPartyEffects.h"

namespace carom {
namespace {

// A rig with one beam swinging between -30 and 30 degrees and one secondary beam, its speakers and
// coloured particles, cycling once a second on 0.1 s frames.
class DiscoPartyEffectsTest : public ::testing::Test {
 public:
  DiscoPartyEffectsTest() : game(0.1) {
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    GameObject* rig = GameObject::create("Disco");
    // The rig stays inactive until its lights, material, animator and particles are assigned, so
    // it first becomes active with all of them in place.
    rig->setActive(false);
    party = rig->addComponent<DiscoPartyEffects>();
    beam = GameObject::create("Beam", rig->transform())->addComponent<DiscoLight>();
    secondary = GameObject::create("Secondary", rig->transform())->addComponent<DiscoLight>();
    secondary->isSeondary = true;
    party->lights = {beam, secondary};
    party->DiscoLightMaterial = material;
    party->speakerAnimator = GameObject::create("Speakers", rig->transform())->addComponent<SimpleAnimator>();
    party->discoColours = GameObject::create("Colours", rig->transform())->addComponent<ParticleSystem>();
    rig->setActive(true);
  }

  // Read from the material the rig shares, so it shows what the party wrote there.
  float alpha() const { return material->getFloat("_Alpha"); }

  TestGame game;
  std::shared_ptr<Material> material = std::make_shared<Material>("Disco");
  DiscoPartyEffects* party = nullptr;
  DiscoLight* beam = nullptr;
  DiscoLight* secondary = nullptr;
};

TEST_F(DiscoPartyEffectsTest, BeamsSwingBetweenTheirBoundsAndAScreenClearPartiesForFiveCyclesThenFades) {
  EXPECT_FALSE(secondary->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0.3f);
  EXPECT_TRUE(party->speakerAnimator->animationIsPlaying());
  EXPECT_FLOAT_EQ(party->speakerAnimator->duration, 2.0f);
  // Eleven frames make 1.1 s, just past a one-second swing, so the beam is close to one end; the
  // 10 degree tolerance covers the start of the way back.
  game.step(11);
  EXPECT_NEAR(beam->transform()->localRotation(), -30.0f, 10.0f);
  game.step(11);
  EXPECT_NEAR(beam->transform()->localRotation(), 30.0f, 10.0f) << "and back the other way";

  NotificationServer::instance().postNotification("ScreenClearMessageDidStart");
  EXPECT_TRUE(party->discoLightSeuqenceActivated);
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
  EXPECT_TRUE(secondary->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(party->discoColours->main.simulationSpeed, 4.0f);
  EXPECT_FLOAT_EQ(party->speakerAnimator->duration, 1.0f);
  EXPECT_FLOAT_EQ(party->currentDiscoLightTime, 0.125f);
  game.step(12);
  EXPECT_TRUE(party->discoLightSeuqenceActivated) << "five short cycles";
  // With the 12 frames before, this is 3.2 s after the message: the party has ended and each value
  // is back at its idle level.
  game.step(20);
  EXPECT_FALSE(party->discoLightSeuqenceActivated);
  EXPECT_FLOAT_EQ(alpha(), 0.3f);
  EXPECT_FALSE(secondary->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(party->discoColours->main.simulationSpeed, 1.0f);
  EXPECT_FLOAT_EQ(party->currentDiscoLightTime, 1.0f);

  NotificationServer::instance().postNotification("TurnOnAdditionalCompletedLevelEffects");
  // Four seconds is longer than the screen clear party lasted above, so a party still running here
  // is one that does not run out.
  game.step(40);
  EXPECT_TRUE(party->discoLightSeuqenceActivated) << "the completed level keeps the party going";
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
}

}  // namespace
}  // namespace carom
