#pragma once

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/logging/KDebug.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMessages.h"
#include "ui/panels/PanelMover.h"

namespace carom {

// Records every panel message its panel receives as "<label> <message>", with a string context
// as "<label> setPanelContext <text>".
class MessageRecorder : public Component {
 public:
  MessageRecorder(std::vector<std::string>& messages, std::string label)
      : messages_(messages), label_(std::move(label)) {}

 protected:
  void awake() override {
    for (const char* message :
         {PanelMessages::setPanelContext, PanelMessages::panelWillMoveIn, PanelMessages::panelDidMoveIn,
          PanelMessages::panelWillMoveOut, PanelMessages::panelDidMoveOut, PanelMessages::panelAlreadyIn,
          PanelMessages::panelWillReShow}) {
      addMessageHandler(message, [this, message](const std::any& argument) {
        std::string line = label_ + " " + message;
        if (const auto* text = std::any_cast<std::string>(&argument)) line += " " + *text;
        messages_.push_back(line);
      });
    }
  }

 private:
  std::vector<std::string>& messages_;
  std::string label_;
};

// An interface root with the panel stack and its registry; panels are added under it and the
// stack is booted by the test.
class PanelFixture : public ::testing::Test {
 protected:
  explicit PanelFixture(double frameStep = 0.1) : game(frameStep) {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    root = GameObject::create("UI Root");
    root->addComponent<RectTransform>();
    helper = root->addComponent<PanelHelper>();
    menu = root->addComponent<MenuController>();
    menu->panelHelper = Ref<PanelHelper>(helper);
  }

  // A panel standing in the scene; tweenSeconds > 0 gives it a tween of that length.
  PanelMover* addPanel(const std::string& name, bool modal, float tweenSeconds = 0.0f, Transform* parent = nullptr) {
    GameObject* object = GameObject::create(name, parent ? parent : root->transform());
    object->addComponent<RectTransform>();
    auto* mover = object->addComponent<PanelMover>();
    mover->panelIsModal = modal;
    if (tweenSeconds > 0.0f) {
      auto* tween = object->addComponent<SimpleAnimator>();
      tween->duration = tweenSeconds;
      mover->panelMover = Ref<SimpleAnimator>(tween);
    }
    object->addComponent<MessageRecorder>(messages, name);
    return mover;
  }

  std::vector<std::string> takeMessages() { return std::exchange(messages, {}); }

  std::vector<std::string> stackNames() const {
    std::vector<std::string> names;
    for (PanelMover* panel : menu->currentPanels()) names.push_back(panel->gameObject()->name());
    return names;
  }

  TestGame game;
  GameObject* root = nullptr;
  PanelHelper* helper = nullptr;
  MenuController* menu = nullptr;
  std::vector<std::string> messages;
};

}  // namespace carom
