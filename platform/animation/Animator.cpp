/*
 * Runs one state machine per layer and writes the sampled values to properties found by path below
 * the object. A step takes the layers from the bottom up: transitions, then time and events, then
 * sampling and fading, merged into one pose that is written after the last layer. Entering a state
 * or changing a parameter or weight calls wake(), which ends a rest and keeps a running step from
 * starting one. At rest, update() only sums scaled time, which wake() later adds to the playheads.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

float sampleTime(const AnimationClip& clip, float time) {
  if (clip.length <= 0.0f) return 0.0f;
  if (clip.loop) {
    const float wrapped = std::fmod(time, clip.length);
    // Playing backward can make the time negative: with length 1, 2.25 gives 0.25 and -0.25 gives
    // 0.75.
    return wrapped < 0 ? wrapped + clip.length : wrapped;
  }
  return std::min(time, clip.length);
}

template <class Key>
float* find(std::vector<std::pair<Key*, float>>& pose, Key* key) {
  const auto at = std::lower_bound(pose.begin(), pose.end(), key, [](const auto& p, Key* k) { return p.first < k; });
  return at != pose.end() && at->first == key ? &at->second : nullptr;
}

// Inserts a missing key at its place in address order, which find() relies on. The insertion may
// move the elements, so pointers from find() don't outlive it.
template <class Key>
float& slot(std::vector<std::pair<Key*, float>>& pose, Key* key) {
  const auto at = std::lower_bound(pose.begin(), pose.end(), key, [](const auto& p, Key* k) { return p.first < k; });
  if (at != pose.end() && at->first == key) return at->second;
  return pose.insert(at, {key, 0.0f})->second;
}

}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // Must come before the swap, as wake() reads the old controller's states to bring their times up
  // to date.
  wake();
  restSeconds_ = 0.0f;
  controller_ = std::move(controller);
  layers_.clear();
  parameters_.clear();
  bindings_.clear();
  // Keyed by addresses inside the old controller and pointing into the two maps cleared above, so
  // these entries can't outlive either.
  boundCurves_.clear();
  conditionParameters_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) parameters_[p.name] = {p.type, p.defaultValue};
  layers_.resize(controller_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = controller_->layers[i];
    layers_[i].weight = i == 0 ? 1.0f : layer.defaultWeight;
    // An unknown default name gives -1, and the layer then has no state until something enters
    // one.
    const int start = layer.defaultState.empty() ? 0 : findState(static_cast<int>(i), layer.defaultState);
    if (start >= 0 && !layer.states.empty()) enter(static_cast<int>(i), start, 0.0f, 0.0f);
  }
}

const AnimatorState* Animator::stateAt(int layer, int state) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
  const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
  return state >= 0 && state < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(state)] : nullptr;
}

int Animator::findState(int layer, std::string_view name) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return -1;
  const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// With layer -1 it searches from the bottom layer up and hands back the one it found. With no
// layers index is left untouched, so callers start it at -1.
bool Animator::resolve(std::string_view state, int& layer, int& index) const {
  if (layer >= 0) {
    index = findState(layer, state);
  } else {
    for (layer = 0; layer < layerCount(); ++layer) {
      if ((index = findState(layer, state)) >= 0) break;
    }
  }
  if (index < 0) {
    Log::warning("[Animator] no state \"" + std::string(state) + "\" on \"" + gameObject()->name() + "\"",
                 gameObject());
    return false;
  }
  return true;
}

void Animator::enter(int layer, int state, float normalizedTime, float fadeSeconds) {
  // Before the playhead is replaced, so that time counted at rest goes to the state being left.
  wake();
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState* s = stateAt(layer, state);
  const float length = s && s->clip ? s->clip->length : 0.0f;
  if (fadeSeconds > 0.0f && l.current.state >= 0) {
    // A fade already running is cut short: its old state is dropped and the state it led to
    // becomes the one faded from.
    l.previous = l.current;
    l.fadeDuration = fadeSeconds;
    l.fadeElapsed = 0.0f;
  } else {
    l.previous.reset();
  }
  l.current = Playhead{state, normalizedTime * length, true};
  stateEntered_.emit(layer, s ? s->name : std::string());
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  int index = -1;
  if (resolve(state, layer, index)) enter(layer, index, normalizedTime, 0.0f);
}

void Animator::crossFade(std::string_view state, float normalizedDuration, int layer) {
  int index = -1;
  if (!resolve(state, layer, index)) return;
  const AnimatorState* s = stateAt(layer, index);
  // The share is of the new clip's length: 0.25 of 2 seconds fades over 0.5. A state without a
  // clip gives 0 and switches at once.
  enter(layer, index, 0.0f, normalizedDuration * (s && s->clip ? s->clip->length : 0.0f));
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int layer) {
  int index = -1;
  if (resolve(state, layer, index)) enter(layer, index, 0.0f, seconds);
}

// A parameter of another type counts as missing, so setFloat() on a bool logs and changes nothing.
// The getters use the overload below, which neither checks the type nor logs.
Animator::Parameter* Animator::parameter(std::string_view name, AnimatorParameter::Type type) {
  const auto it = parameters_.find(name);
  if (it == parameters_.end() || it->second.type != type) {
    Log::warning(
        "[Animator] no parameter \"" + std::string(name) + "\" of that type on \"" + gameObject()->name() + "\"",
        gameObject());
    return nullptr;
  }
  return &it->second;
}

const Animator::Parameter* Animator::parameter(std::string_view name) const {
  const auto it = parameters_.find(name);
  return it == parameters_.end() ? nullptr : &it->second;
}

const Animator::Parameter* Animator::parameter(const AnimatorCondition& condition) {
  // A missing parameter is cached too, as nullptr. The pointers hold because names are added to
  // parameters_ only in setController() and map nodes don't move.
  const auto [it, added] = conditionParameters_.try_emplace(&condition, nullptr);
  if (added) it->second = parameter(condition.parameter);
  return it->second;
}

void Animator::assign(Parameter* p, float value) {
  // Setting the same value again doesn't end a rest, so a caller may repeat it every frame.
  if (!p || p->value == value) return;
  wake();
  p->value = value;
}

void Animator::setFloat(std::string_view name, float value) {
  assign(parameter(name, AnimatorParameter::Type::Float), value);
}
void Animator::setInteger(std::string_view name, int value) {
  assign(parameter(name, AnimatorParameter::Type::Int), static_cast<float>(value));
}
void Animator::setBool(std::string_view name, bool value) {
  assign(parameter(name, AnimatorParameter::Type::Bool), value ? 1.0f : 0.0f);
}
void Animator::setTrigger(std::string_view name) { assign(parameter(name, AnimatorParameter::Type::Trigger), 1.0f); }
void Animator::resetTrigger(std::string_view name) {
  assign(parameter(name, AnimatorParameter::Type::Trigger), 0.0f);
}
float Animator::getFloat(std::string_view name) const {
  const Parameter* p = parameter(name);
  return p ? p->value : 0.0f;
}
int Animator::getInteger(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }
bool Animator::getBool(std::string_view name) const { return getFloat(name) != 0.0f; }

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const Playhead& head = layers_[static_cast<std::size_t>(layer)].current;
  const AnimatorState* s = stateAt(layer, head.state);
  if (!s) return info;
  info.name = s->name;
  info.length = s->clip ? s->clip->length : 0.0f;
  info.loop = s->clip && s->clip->loop;
  // Adds rest time not yet handed over: held at 2 in a 2 second clip at speed 1, after 1 second of
  // rest it reports 1.5.
  const float time = head.time + restSeconds_ * s->speed;
  info.normalizedTime = info.length > 0 ? time / info.length : 1.0f;
  return info;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].previous.has_value();
}

int Animator::getLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i) {
    if (controller_->layers[static_cast<std::size_t>(i)].name == name) return i;
  }
  Log::warning("[Animator] no layer \"" + std::string(name) + "\"", gameObject());
  return -1;
}

float Animator::getLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layer <= 0 || layer >= layerCount()) return;
  float& current = layers_[static_cast<std::size_t>(layer)].weight;
  const float clamped = std::clamp(weight, 0.0f, 1.0f);
  if (current == clamped) return;
  wake();
  current = clamped;
}

// With neither exit time nor conditions this is true at once. The time compared is the one from
// before this step's advance().
bool Animator::conditionsHold(const AnimatorTransition& transition, const Playhead& head, int layer) {
  if (transition.hasExitTime) {
    const AnimatorState* s = stateAt(layer, head.state);
    const float length = s && s->clip ? s->clip->length : 0.0f;
    // An exit time of 0.9 on a 2 second clip holds from 1.8 on, in later loops too, as head.time
    // isn't wrapped. A state without a clip counts as finished.
    if ((length > 0 ? head.time / length : 1.0f) < transition.exitTime) return false;
  }
  for (const AnimatorCondition& c : transition.conditions) {
    const Parameter* p = parameter(c);
    if (!p) return false;
    bool holds = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        holds = p->value != 0.0f;
        break;
      case AnimatorCondition::Mode::IfNot:
        holds = p->value == 0.0f;
        break;
      case AnimatorCondition::Mode::Greater:
        holds = p->value > c.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        holds = p->value < c.threshold;
        break;
      case AnimatorCondition::Mode::Equals:
        holds = p->value == c.threshold;
        break;
      case AnimatorCondition::Mode::NotEqual:
        holds = p->value != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes at most one transition per call: the any-state list comes first, then the state's own, and
// within a list the first that can be taken wins.
void Animator::takeTransitions(int layer) {
  const AnimatorLayer& data = controller_->layers[static_cast<std::size_t>(layer)];
  const Playhead& head = layers_[static_cast<std::size_t>(layer)].current;
  const AnimatorState* state = stateAt(layer, head.state);
  const auto attempt = [&](const AnimatorTransition& t, bool fromAnyState) {
    if (!conditionsHold(t, head, layer)) return false;
    const int target = findState(layer, t.destination);
    if (target < 0) return false;
    // Without this a condition that stays true would re-enter the state on every step.
    if (fromAnyState && target == head.state) return false;
    // A transition consumes the triggers it used.
    for (const AnimatorCondition& c : t.conditions) {
      // The value is shared between layers, so a layer above waiting for the same trigger misses
      // it in this step.
      const auto it = parameters_.find(c.parameter);
      if (it != parameters_.end() && it->second.type == AnimatorParameter::Type::Trigger) it->second.value = 0.0f;
    }
    enter(layer, target, 0.0f, t.duration);
    return true;
  };
  for (const AnimatorTransition& t : data.anyStateTransitions) {
    if (attempt(t, true)) return;
  }
  if (!state) return;
  for (const AnimatorTransition& t : state->transitions) {
    if (attempt(t, false)) return;
  }
}

// Calls the events after the old time up to and including the new one, so adjoining steps don't
// repeat one. A fresh playhead also includes its starting time, which lets step(0) call an event
// at 0. Moving backward calls none.
void Animator::advance(int layer, Playhead& head, float seconds, bool fireEvents) {
  const AnimatorState* s = stateAt(layer, head.state);
  if (!s || !s->clip) return;
  const AnimationClip& clip = *s->clip;
  const float from = head.time;
  const float to = from + seconds * s->speed;
  head.time = to;
  const bool includeStart = head.fresh;
  head.fresh = false;
  if (!fireEvents || clip.events.empty() || (to <= from && !includeStart)) return;
  std::vector<const AnimationEvent*> due;
  if (clip.loop && clip.length > 0) {
    // One pass per loop touched: with length 1 and an event at 0.5, moving from 0.4 to 2.6 passes
    // 0.5, 1.5 and 2.5, so three calls.
    for (float cycle = std::floor(from / clip.length); cycle * clip.length <= to; cycle += 1.0f) {
      for (const AnimationEvent& e : clip.events) {
        const float at = cycle * clip.length + e.time;
        if ((at > from || (includeStart && at == from)) && at <= to) due.push_back(&e);
      }
    }
  } else {
    for (const AnimationEvent& e : clip.events) {
      if ((e.time > from || (includeStart && e.time == from)) && e.time <= to && e.time <= clip.length)
        due.push_back(&e);
    }
  }
  GameObject* object = gameObject();
  for (const AnimationEvent* e : due)
    object->sendMessage(e->functionName, e->argument, SendMessageOptions::RequireReceiver);
}

// Finds the object by path (empty means this one) and binds the property. A failed bind is tried
// again on each call but logged once.
Animator::Binding* Animator::binding(const std::string& path, const std::string& property) {
  auto [it, added] = bindings_.try_emplace({path, property});
  Binding& b = it->second;
  if (added || !b.accessor) {
    b.path = path;
    b.property = property;
    Transform* target = path.empty() ? transform() : transform()->find(path);
    if (target) b.accessor = AnimatedProperty::bind(*target->gameObject(), property);
    if (!b.accessor && !b.reported) {
      Log::warning(
          "[Animator] cannot animate \"" + property + "\" at \"" + path + "\" under \"" + gameObject()->name() + "\"",
          gameObject());
      b.reported = true;
    }
  }
  return b.accessor ? &b : nullptr;
}

Animator::Binding* Animator::binding(const AnimationCurveBinding& curve) {
  if (const auto known = boundCurves_.find(&curve); known != boundCurves_.end()) return known->second;
  Binding* bound = binding(curve.path, curve.property);
  // A binding keeps its accessor once it has one; one still missing is looked for again next time.
  if (bound) boundCurves_.emplace(&curve, bound);
  return bound;
}

void Animator::sample(int layer, const Playhead& head, Pose& values) {
  const AnimatorState* s = stateAt(layer, head.state);
  if (!s || !s->clip) return;
  const float t = sampleTime(*s->clip, head.time);
  for (const AnimationCurveBinding& c : s->clip->curves) {
    if (Binding* b = binding(c)) {
      slot(values, b) = c.curve.evaluate(t);
    } else {
      // Looked for again next frame: the object may appear.
      restless_ = true;
    }
  }
}

// The order of the checks matters: a layer at zero weight still has to call its events and take
// its timed transitions, so those are looked at before the weight.
bool Animator::layerSettled(int index) const {
  const Layer& layer = layers_[static_cast<std::size_t>(index)];
  if (layer.previous) return false;
  const auto waitsForTime = [](const std::vector<AnimatorTransition>& transitions) {
    return std::any_of(transitions.begin(), transitions.end(), [](const AnimatorTransition& t) { return t.hasExitTime; });
  };
  if (waitsForTime(controller_->layers[static_cast<std::size_t>(index)].anyStateTransitions)) return false;
  const AnimatorState* s = stateAt(index, layer.current.state);
  if (!s) return true;
  if (waitsForTime(s->transitions)) return false;
  if (!s->clip) return true;
  // Entered after this step's advance(), for instance by an event handler, so events at its start
  // are still due.
  if (layer.current.fresh) return false;
  const AnimationClip& clip = *s->clip;
  const bool forward = speed >= 0.0f && s->speed >= 0.0f;
  // Held at its last frame (or at its only one), the clip has no event left to call.
  const bool ended = clip.length <= 0.0f || (!clip.loop && forward && layer.current.time >= clip.length);
  if (!ended && !clip.events.empty()) return false;
  // An upper layer at no weight passes the pose below through; one between blends toward its
  // pose a little more every frame.
  if (index > 0 && layer.weight == 0.0f) return true;
  if (index > 0 && layer.weight != 1.0f) return false;
  return ended || std::all_of(clip.curves.begin(), clip.curves.end(),
                              [](const AnimationCurveBinding& c) { return c.curve.length() <= 1; });
}

void Animator::wake() {
  // Raised even when not at rest, since a listener or event handler may get here in the middle of
  // a step.
  restless_ = true;
  if (!resting_) return;
  resting_ = false;
  for (int i = 0; i < layerCount(); ++i) {
    Playhead& head = layers_[static_cast<std::size_t>(i)].current;
    // restSeconds_ already includes the animator's speed, so only the state's own is applied: 2 at
    // speed 0.5 adds 1. A resting layer has no fade, so the current playhead is enough.
    if (const AnimatorState* s = stateAt(i, head.state); s && s->clip) head.time += restSeconds_ * s->speed;
  }
  restSeconds_ = 0.0f;
}

void Animator::step(float seconds) {
  if (!controller_) return;
  wake();
  // After wake(), which raises the flag itself; from here on only what happens during this step
  // counts.
  restless_ = false;
  Pose pose;
  Pose values;
  Pose old;
  for (int i = 0; i < layerCount(); ++i) {
    takeTransitions(i);
    Layer& layer = layers_[static_cast<std::size_t>(i)];
    advance(i, layer.current, seconds, true);
    values.clear();
    sample(i, layer.current, values);
    if (layer.previous) {
      advance(i, *layer.previous, seconds, false);
      layer.fadeElapsed += seconds;
      const float blend = layer.fadeDuration > 0 ? std::min(1.0f, layer.fadeElapsed / layer.fadeDuration) : 1.0f;
      old.clear();
      sample(i, *layer.previous, old);
      // Properties that only the old state animated drop out of this layer's pose as soon as the
      // fade begins.
      for (auto& [b, v] : values) {
        const float* o = find(old, b);
        // Where the old state has no value, the blend starts from what the property holds now.
        // From 10 to 20 at blend 0.2 gives 12.
        const float from = o ? *o : b->accessor->get();
        v = from + (v - from) * blend;
      }
      if (blend >= 1.0f) layer.previous.reset();
    }
    const float weight = i == 0 ? 1.0f : layer.weight;
    for (const auto& [b, v] : values) {
      const float* below = find(pose, b);
      // Copied before slot(), whose insertion may move what below points to. With base 8, value 16
      // and weight 0.25 the result is 10.
      const float base = below ? *below : b->accessor->get();
      slot(pose, b) = base + (v - base) * weight;
    }
  }
  // Written after the last layer, so each property is set once and the get() calls above read
  // values from before this write.
  for (const auto& [b, v] : pose) b->accessor->set(v);
  bool settled = !restless_;
  for (int i = 0; settled && i < layerCount(); ++i) settled = layerSettled(i);
  resting_ = settled;
}

void Animator::onEnable() {
  // Back on, it writes its pose again, whatever changed the properties meanwhile.
  wake();
}

void Animator::update() {
  // Under a negative speed a held clip can run back from its end, so full steps are taken again.
  if (resting_ && speed >= 0.0f) {
    restSeconds_ += Time::deltaTime() * speed;
    return;
  }
  step(Time::deltaTime() * speed);
}

}  // namespace carom
