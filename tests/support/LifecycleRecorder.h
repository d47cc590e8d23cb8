#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace carom {

// Records every lifecycle call as "label.hook" into a shared list; optional actions run inside
// update or start so a test can change the world mid-frame.
class LifecycleRecorder : public Component {
 public:
  LifecycleRecorder(std::vector<std::string>& calls, std::string label) : calls_(calls), label_(std::move(label)) {}

  std::function<void()> duringStart;
  std::function<void()> duringUpdate;

 protected:
  void awake() override { record("awake"); }
  void onEnable() override { record("onEnable"); }
  void start() override {
    record("start");
    if (duringStart) duringStart();
  }
  void update() override {
    record("update");
    if (duringUpdate) duringUpdate();
  }
  void lateUpdate() override { record("lateUpdate"); }
  void fixedUpdate() override { record("fixedUpdate"); }
  void onDisable() override { record("onDisable"); }
  void onDestroy() override { record("onDestroy"); }
  void onApplicationPause(bool paused) override { record(paused ? "pause" : "resume"); }
  void onApplicationFocus(bool focused) override { record(focused ? "focus" : "blur"); }
  void onApplicationQuit() override { record("quit"); }

 private:
  void record(const char* hook) { calls_.push_back(label_ + "." + hook); }
  std::vector<std::string>& calls_;
  std::string label_;
};

}  // namespace carom
