#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace carom {

struct AnimatorStateInfo {
  std::string name;
  // Time in the state over the clip's length; its whole part counts the loops done.
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
  bool isName(std::string_view n) const { return name == n; }
};

// Runs an AnimatorController on its object tree on game time: each frame it takes the transitions
// whose conditions hold, advances every layer's state, calls the events its clip passed, and
// writes the sampled properties (cross-fades blend the old state's values into the new one's;
// upper layers override lower ones by their weight). A missing state or parameter is a log line.
class Animator : public Component {
 public:
  float speed = 1.0f;

  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  bool isInitialized() const { return controller_ != nullptr; }

  void setFloat(std::string_view name, float value);
  void setInteger(std::string_view name, int value);
  void setBool(std::string_view name, bool value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;
  bool getBool(std::string_view name) const;

  // Starts a state at once (layer -1: the first layer holding a state of that name).
  void play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
  // Moves to a state, blending over a part of the new state's length / a number of seconds.
  void crossFade(std::string_view state, float normalizedDuration, int layer = -1);
  void crossFadeInFixedTime(std::string_view state, float seconds, int layer = -1);

  AnimatorStateInfo getCurrentAnimatorStateInfo(int layer) const;
  bool isInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  // -1 (logged) when no layer has the name.
  int getLayerIndex(std::string_view name) const;
  float getLayerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // (layer, state name) each time a layer enters a state.
  Signal<int, const std::string&>& stateEntered() { return stateEntered_; }

  // Advances by `seconds` (0 applies the current pose at once).
  void step(float seconds);
  // Every layer holds a pose that time no longer changes and no transition can fire until a
  // parameter, a state or a weight changes: frames only count the time then.
  bool isAtRest() const { return resting_; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  struct Playhead {
    int state = -1;
    float time = 0.0f;
    bool fresh = true;  // events at time 0 still due
  };
  struct Layer {
    Playhead current;
    std::optional<Playhead> previous;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    float weight = 1.0f;
  };
  struct Parameter {
    AnimatorParameter::Type type;
    float value;
  };
  struct Binding {
    std::string path;
    std::string property;
    std::optional<AnimatedProperty> accessor;
    bool reported = false;
  };

  const AnimatorState* stateAt(int layer, int state) const;
  int findState(int layer, std::string_view name) const;
  bool resolve(std::string_view state, int& layer, int& index) const;
  void enter(int layer, int state, float normalizedTime, float fadeSeconds);
  void takeTransitions(int layer);
  bool conditionsHold(const AnimatorTransition& transition, const Playhead& head, int layer);
  void advance(int layer, Playhead& head, float seconds, bool fireEvents);
  // Whether a layer's pose, events and transitions stay as they are while only time passes.
  bool layerSettled(int layer) const;
  // Leaves the rest, handing the time counted in it to the states it held.
  void wake();
  // Values by binding, in the bindings' address order.
  using Pose = std::vector<std::pair<Binding*, float>>;
  void sample(int layer, const Playhead& head, Pose& values);
  Binding* binding(const std::string& path, const std::string& property);
  // The binding a clip's curve animates, looked up by name only until it binds.
  Binding* binding(const AnimationCurveBinding& curve);
  Parameter* parameter(std::string_view name, AnimatorParameter::Type type);
  const Parameter* parameter(std::string_view name) const;
  // The parameter a condition reads; the controller's parameters are fixed, so it is looked up once.
  const Parameter* parameter(const AnimatorCondition& condition);
  void assign(Parameter* parameter, float value);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Layer> layers_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  std::map<std::pair<std::string, std::string>, Binding> bindings_;
  std::unordered_map<const AnimationCurveBinding*, Binding*> boundCurves_;
  std::unordered_map<const AnimatorCondition*, const Parameter*> conditionParameters_;
  Signal<int, const std::string&> stateEntered_;
  bool resting_ = false;
  // Set by whatever may change the next step's outcome (a state entered, a parameter or weight
  // changed, a curve left unbound) while a step runs: that step does not come to rest.
  bool restless_ = false;
  // Scaled seconds passed at rest, not yet added to the states' times.
  float restSeconds_ = 0.0f;
};

}  // namespace carom
