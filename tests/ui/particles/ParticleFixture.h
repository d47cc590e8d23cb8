/*
 * Gives the particle tests a booted controller with a known library. It writes two effect files to
 * a scratch folder first, since the library is read from there, then makes the tagged camera,
 * boots the controller and hands it the events. Two entries are bad on purpose: one names a file
 * that does not exist and one a path outside the folder. Tests play events by ID and use the
 * template to ask the pool for its counts.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/device/DeviceInfo.h"
#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGame.h"
#include "ui/particles/ParticleController.h"
#include "ui/particles/ParticleLibrary.h"
#include "ui/particles/ParticleLibraryReader.h"

namespace carom {

constexpr const char* kBurst =
    R"({"systems": [{"main": {"duration": 0.5, "loop": false}, "emission": {"bursts": [{"time": 0, "count": 5}]}}]})";
// Being a loop, this effect gives a handle when played and runs until that handle is stopped.
constexpr const char* kLoop =
    R"({"systems": [{"main": {"duration": 1, "loop": true}, "emission": {"rateOverTime": 10}}]})";

// A controller with a small library (one-shot "UI_Fireworks" and "UI_Confetti_Single", looping
// "UI_Confetti") read from effect files in a scratch folder, stepped at 0.1 s.
class ParticleFixture : public ::testing::Test {
 public:
  ParticleFixture() : game(0.1) {
    // The level is opened fully because tests look for messages in the log.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    write("burst", kBurst);
    write("loop", kLoop);
    GameObject* camera = GameObject::create("ParticleCamera");
    camera->setTag("ParticleCamera");
    camera->addComponent<Camera>();
    controller = GameObject::create("ParticleController")->addComponent<ParticleController>();
    controller->bootstrap();
    // Set before the library arrives, so no copies are made ahead and the pool counts come only
    // from what a test plays.
    controller->prepoolCount = 0;
    controller->useLibrary(ParticleLibraryReader::read(R"({"events": [
        {"eventID": "UI_Fireworks", "effect": "burst"},
        {"eventID": "UI_Confetti_Single", "effect": "burst"},
        {"eventID": "UI_Confetti", "effect": "loop"},
        {"eventID": "No_File", "effect": "missing"},
        {"eventID": "Escape", "effect": "../burst"}]})",
                                                       nullptr, scratch.path()));
    source = GameObject::create("Source")->transform();
    source->setPosition({2.0f, 3.0f, 0.0f});
  }
  // The device information is shared between tests, so a quality level set by one must not reach
  // the next.
  ~ParticleFixture() override { DeviceInfo::resetSharedDeviceInfo(); }

  void write(const std::string& name, const char* text) { std::ofstream(scratch.path() / (name + ".json")) << text; }
  // Matches the ID exactly, including case, and throws for an unknown one. Do not ask for an event
  // whose effect failed to load: its system is null and would be dereferenced here.
  GameObject& eventTemplate(const std::string& id) {
    for (const ParticleEvent& event : controller->particleLibrary()->events)
      if (event.eventID == id) return *event.system_.get();
    throw std::runtime_error("no event " + id);
  }

  ScratchFolder scratch;
  TestGame game;
  ParticleController* controller = nullptr;
  Transform* source = nullptr;
};

}  // namespace carom
