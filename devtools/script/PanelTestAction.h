#pragma once

#include <functional>
#include <string>
#include <utility>

namespace carom {

// One step of a scripted list: a named action of the panel on top (a button step), or an
// operation run without looking at the screen (a raw step, `rawAction` set).
struct PanelTestAction {
  std::string panel;
  std::string action;
  float timeTillNext = 1.5f;
  bool optional = false;
  std::function<void()> rawAction;

  static PanelTestAction button(std::string panel, std::string action, float seconds, bool optional = false) {
    PanelTestAction step;
    step.panel = std::move(panel);
    step.action = std::move(action);
    step.timeTillNext = seconds;
    step.optional = optional;
    return step;
  }
  static PanelTestAction raw(std::string panel, float seconds, std::function<void()> operation) {
    PanelTestAction step;
    step.panel = std::move(panel);
    step.timeTillNext = seconds;
    step.rawAction = std::move(operation);
    return step;
  }

  bool isRaw() const { return static_cast<bool>(rawAction); }
};

}  // namespace carom
