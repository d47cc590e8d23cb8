/*
 * Applies JSON text to ParticleSystem components and checks the fields that result. A good record
 * overwrites the fields it names, a bad one is refused with a log line, and the record files in
 * the assets folder must apply without logging. Sprite names are looked up in a VectorImageLibrary
 * passed in by the caller.
 */
#include "platform/particles/ParticleJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/vector/VectorImageLibrary.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(ParticleJson, SetsWhatTheRecordNamesAndKeepsTheRest) {
  TestGame game;
  auto* system = GameObject::create("fx")->addComponent<ParticleSystem>();
  // Set beforehand and left out of the record, so a reset to defaults would show up.
  system->main.startSpeed = 9.0f;
  VectorImageLibrary art;
  art.add("dot", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><circle cx="4" cy="4" r="4"/></svg>)");
  ASSERT_TRUE(ParticleJson::apply(R"({"sprite": "dot", "sortingLayer": "Particles Front",
      "main": {"duration": 1, "loop": false, "startColor": "#FF000080"},
      "emission": {"bursts": [{"time": 0.25, "count": 3}]},
      "velocityOverLifetime": {"y": [[0, 1], [1, 2]]},
      "colorOverLifetime": {"colors": [["#00FF00", 0]], "mode": "fixed"}})",
                                  *system, &art));
  EXPECT_FLOAT_EQ(system->main.duration, 1.0f);
  EXPECT_FALSE(system->main.loop);
  EXPECT_FLOAT_EQ(system->main.startSpeed, 9.0f);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(system->main.startColor.a, 0.5f, 0.01f);
  ASSERT_EQ(system->emission.bursts.size(), 1u);
  EXPECT_EQ(system->emission.bursts[0].count, 3);
  // The record has no enabled key for this module; naming the module is enough to turn it on.
  EXPECT_TRUE(system->velocityOverLifetime.enabled);
  EXPECT_FLOAT_EQ(system->velocityOverLifetime.y.evaluate(1), 2.0f);
  EXPECT_EQ(system->colorOverLifetime->mode(), GradientMode::Fixed);
  EXPECT_EQ(system->sprite.vector, art.find("dot"));
  EXPECT_EQ(system->sortingLayerName(), "Particles Front");
}

TEST(ParticleJson, AMalformedRecordChangesNothing) {
  TestGame game;
  auto* system = GameObject::create("fx")->addComponent<ParticleSystem>();
  // In order: an unclosed array, text where a number belongs, a colour that is not hex, a burst
  // without a count, and an unknown gradient mode. All five go to the same system, so the checks
  // after the loop would catch a leftover from an earlier one.
  for (const char* text : {"[", R"({"main": {"duration": "long"}})", R"({"main": {"startColor": "red"}})",
                           R"({"emission": {"bursts": [{"time": 0}]}})", R"({"colorOverLifetime": {"mode": "smooth"}})"}) {
    // A new capture for each record, so a message logged for an earlier one cannot satisfy the
    // check.
    Log::Capture log;
    EXPECT_FALSE(ParticleJson::apply(text, *system, nullptr)) << text;
    EXPECT_TRUE(log.contains("[ParticleJson] unreadable particle record")) << text;
  }
  EXPECT_FLOAT_EQ(system->main.duration, 5.0f);
  EXPECT_TRUE(system->emission.bursts.empty());
}

TEST(ParticleJson, EveryRecordInTheAssetsApplies) {
  TestGame game;
  VectorImageLibrary art;
  art.loadFolder(CAROM_ASSETS "/art");
  int applied = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CAROM_ASSETS "/particles")) {
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    auto* system = GameObject::create(entry.path().stem().string())->addComponent<ParticleSystem>();
    Log::Capture log;
    EXPECT_TRUE(ParticleJson::apply(text.str(), *system, &art)) << entry.path();
    EXPECT_TRUE(log.entries().empty()) << entry.path();
    ++applied;
  }
  // Without this an empty folder would pass with nothing tested.
  EXPECT_GT(applied, 0);
}

}  // namespace
}  // namespace carom
