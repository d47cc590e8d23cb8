#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

float sampleTime(const AnimationClip& clip, float time) {
  if (clip.length <= 0.0f) return 0.0f;
  if (clip.loop) {
    const float wrapped = std::fmod(time, clip.length);
    return wrapped < 0 ? wrapped + clip.length : wrapped;
  }
  return std::min(time, clip.length);
}

}  // namespace

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  parameters_.clear();
  bindings_.clear();
  bindingBySlot_.clear();
  resolved_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) parameters_[p.name] = {p.type, p.defaultValue};
  resolveParameters();
  layers_.resize(controller_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = controller_->layers[i];
    layers_[i].weight = i == 0 ? 1.0f : layer.defaultWeight;
    const int start = layer.defaultState.empty() ? 0 : findState(static_cast<int>(i), layer.defaultState);
    if (start >= 0 && !layer.states.empty()) enter(static_cast<int>(i), start, 0.0f, 0.0f);
  }
}

void Animator::resolveParameters() {
  const auto conditionParameters = [this](const AnimatorTransition& t) {
    std::vector<Parameter*> found;
    for (const AnimatorCondition& c : t.conditions) {
      const auto it = parameters_.find(c.parameter);
      found.push_back(it == parameters_.end() ? nullptr : &it->second);
    }
    return found;
  };
  resolved_.resize(controller_->layers.size());
  for (std::size_t i = 0; i < resolved_.size(); ++i) {
    const AnimatorLayer& layer = controller_->layers[i];
    Resolved& r = resolved_[i];
    for (const AnimatorTransition& t : layer.anyStateTransitions) r.anyState.push_back(conditionParameters(t));
    r.states.resize(layer.states.size());
    r.stateBindings.resize(layer.states.size());
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      for (const AnimatorTransition& t : layer.states[s].transitions) r.states[s].push_back(conditionParameters(t));
    }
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
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState* s = stateAt(layer, state);
  const float length = s && s->clip ? s->clip->length : 0.0f;
  if (fadeSeconds > 0.0f && l.current.state >= 0) {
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
  enter(layer, index, 0.0f, normalizedDuration * (s && s->clip ? s->clip->length : 0.0f));
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds, int layer) {
  int index = -1;
  if (resolve(state, layer, index)) enter(layer, index, 0.0f, seconds);
}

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

void Animator::setFloat(std::string_view name, float value) {
  if (Parameter* p = parameter(name, AnimatorParameter::Type::Float)) p->value = value;
}
void Animator::setInteger(std::string_view name, int value) {
  if (Parameter* p = parameter(name, AnimatorParameter::Type::Int)) p->value = static_cast<float>(value);
}
void Animator::setBool(std::string_view name, bool value) {
  if (Parameter* p = parameter(name, AnimatorParameter::Type::Bool)) p->value = value ? 1.0f : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
  if (Parameter* p = parameter(name, AnimatorParameter::Type::Trigger)) p->value = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (Parameter* p = parameter(name, AnimatorParameter::Type::Trigger)) p->value = 0.0f;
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
  info.normalizedTime = info.length > 0 ? head.time / info.length : 1.0f;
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
  if (layer > 0 && layer < layerCount())
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::conditionsHold(const AnimatorTransition& transition, const std::vector<Parameter*>& parameters,
                              const Playhead& head, int layer) {
  if (transition.hasExitTime) {
    const AnimatorState* s = stateAt(layer, head.state);
    const float length = s && s->clip ? s->clip->length : 0.0f;
    if ((length > 0 ? head.time / length : 1.0f) < transition.exitTime) return false;
  }
  for (std::size_t i = 0; i < transition.conditions.size(); ++i) {
    const AnimatorCondition& c = transition.conditions[i];
    const Parameter* p = parameters[i];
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

void Animator::takeTransitions(int layer) {
  const AnimatorLayer& data = controller_->layers[static_cast<std::size_t>(layer)];
  const Resolved& resolved = resolved_[static_cast<std::size_t>(layer)];
  const Playhead& head = layers_[static_cast<std::size_t>(layer)].current;
  const AnimatorState* state = stateAt(layer, head.state);
  const auto attempt = [&](const AnimatorTransition& t, const std::vector<Parameter*>& parameters, bool fromAnyState) {
    if (!conditionsHold(t, parameters, head, layer)) return false;
    const int target = findState(layer, t.destination);
    if (target < 0) return false;
    if (fromAnyState && target == head.state) return false;
    // A transition consumes the triggers it used.
    for (Parameter* p : parameters) {
      if (p && p->type == AnimatorParameter::Type::Trigger) p->value = 0.0f;
    }
    enter(layer, target, 0.0f, t.duration);
    return true;
  };
  for (std::size_t i = 0; i < data.anyStateTransitions.size(); ++i) {
    if (attempt(data.anyStateTransitions[i], resolved.anyState[i], true)) return;
  }
  if (!state) return;
  const auto& parameters = resolved.states[static_cast<std::size_t>(head.state)];
  for (std::size_t i = 0; i < state->transitions.size(); ++i) {
    if (attempt(state->transitions[i], parameters[i], false)) return;
  }
}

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

Animator::Binding& Animator::binding(const std::string& path, const std::string& property) {
  auto [it, added] = bindings_.try_emplace({path, property});
  Binding& b = it->second;
  if (added) {
    b.path = path;
    b.property = property;
    b.slot = bindingBySlot_.size();
    bindingBySlot_.push_back(&b);
  }
  return b;
}

bool Animator::bound(Binding& b) {
  if (b.accessor) return true;
  Transform* target = b.path.empty() ? transform() : transform()->find(b.path);
  if (target) b.accessor = AnimatedProperty::bind(*target->gameObject(), b.property);
  if (!b.accessor && !b.reported) {
    Log::warning("[Animator] cannot animate \"" + b.property + "\" at \"" + b.path + "\" under \"" +
                     gameObject()->name() + "\"",
                 gameObject());
    b.reported = true;
  }
  return b.accessor.has_value();
}

const std::vector<Animator::Binding*>& Animator::bindingsOf(int layer, int state) {
  std::optional<std::vector<Binding*>>& found =
      resolved_[static_cast<std::size_t>(layer)].stateBindings[static_cast<std::size_t>(state)];
  const std::vector<AnimationCurveBinding>& curves = stateAt(layer, state)->clip->curves;
  if (!found || found->size() != curves.size()) {
    found.emplace();
    for (const AnimationCurveBinding& c : curves) found->push_back(&binding(c.path, c.property));
  }
  return *found;
}

void Animator::sample(int layer, const Playhead& head, AnimatorPose& values) {
  values.clear();
  const AnimatorState* s = stateAt(layer, head.state);
  if (!s || !s->clip) return;
  const float t = sampleTime(*s->clip, head.time);
  const std::vector<Binding*>& curveBindings = bindingsOf(layer, head.state);
  for (std::size_t i = 0; i < curveBindings.size(); ++i) {
    if (bound(*curveBindings[i])) values.put(curveBindings[i]->slot, s->clip->curves[i].curve.evaluate(t));
  }
}

void Animator::step(float seconds) {
  if (!controller_) return;
  pose_.clear();
  for (int i = 0; i < layerCount(); ++i) {
    takeTransitions(i);
    Layer& layer = layers_[static_cast<std::size_t>(i)];
    advance(i, layer.current, seconds, true);
    sample(i, layer.current, layerValues_);
    if (layer.previous) {
      advance(i, *layer.previous, seconds, false);
      layer.fadeElapsed += seconds;
      const float blend = layer.fadeDuration > 0 ? std::min(1.0f, layer.fadeElapsed / layer.fadeDuration) : 1.0f;
      sample(i, *layer.previous, previousValues_);
      for (std::size_t slot : layerValues_.slots()) {
        const float* o = previousValues_.find(slot);
        const float from = o ? *o : bindingBySlot_[slot]->accessor->get();
        float& v = layerValues_.valueAt(slot);
        v = from + (v - from) * blend;
      }
      if (blend >= 1.0f) layer.previous.reset();
    }
    const float weight = i == 0 ? 1.0f : layer.weight;
    for (std::size_t slot : layerValues_.slots()) {
      const float v = *layerValues_.find(slot);
      const float* below = pose_.find(slot);
      const float base = below ? *below : bindingBySlot_[slot]->accessor->get();
      pose_.put(slot, base + (v - base) * weight);
    }
  }
  // Written in the order of the bindings' addresses, as they always were.
  written_.clear();
  for (std::size_t slot : pose_.slots()) written_.push_back(bindingBySlot_[slot]);
  std::sort(written_.begin(), written_.end(), std::less<>());
  for (Binding* b : written_) b->accessor->set(*pose_.find(b->slot));
}

void Animator::update() { step(Time::deltaTime() * speed); }

}  // namespace carom
