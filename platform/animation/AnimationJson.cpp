/*
 * Builds animation clips and animator controllers from JSON text. The inner readers throw on a
 * missing or malformed field, and one guard around the public readers turns that into a log line
 * and a null result, so a caller gets a complete object or none. In a controller the clips are
 * read before the layers, because states refer to them by name.
 */
#include "platform/animation/AnimationJson.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

using nlohmann::json;

// The texts "inf" and "-inf" stand for infinity, which JSON numbers cannot express; a curve uses
// an infinite tangent to make a step. Any other text throws.
float number(const json& value) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    throw std::invalid_argument("\"" + text + "\" is not a number");
  }
  return value.get<float>();
}

std::shared_ptr<AnimationClip> clipFrom(const json& j) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j.at("name").get<std::string>();
  // The default applies only when the field is absent; a value of the wrong type still throws and
  // fails the whole read.
  clip->length = j.value("length", 1.0f);
  clip->loop = j.value("loop", false);
  for (const json& c : j.value("curves", json::array())) {
    std::vector<Keyframe> keys;
    for (const json& k : c.at("keys")) {
      // The tangents may be left out: [0.5, 2] is time 0.5 and value 2 with both tangents 0, so
      // the curve is level at that key. Entries past the fourth are ignored.
      if (!k.is_array() || k.size() < 2) throw std::invalid_argument("a key needs at least a time and a value");
      keys.push_back(
          {number(k[0]), number(k[1]), k.size() > 2 ? number(k[2]) : 0.0f, k.size() > 3 ? number(k[3]) : 0.0f});
    }
    // The curve sorts its keys itself, so the text may list them in any order.
    clip->curves.push_back(
        {c.value("path", std::string()), c.at("property").get<std::string>(), AnimationCurve(std::move(keys))});
  }
  for (const json& e : j.value("events", json::array())) {
    AnimationEvent event;
    event.time = number(e.at("time"));
    event.functionName = e.at("function").get<std::string>();
    // Without an argument the event's value stays empty. A number is stored as a float even when
    // written as 3, so the receiver must ask for a float and not an int.
    if (const auto a = e.find("argument"); a != e.end()) {
      if (a->is_number())
        event.argument = a->get<float>();
      else if (a->is_string())
        event.argument = a->get<std::string>();
      else
        throw std::invalid_argument("an event argument is a number or a text");
    }
    clip->events.push_back(std::move(event));
  }
  return clip;
}

// The match is exact, letter case included, and an unknown name throws instead of falling back to
// some type.
AnimatorParameter::Type parameterType(const std::string& name) {
  static const std::map<std::string, AnimatorParameter::Type> types{{"float", AnimatorParameter::Type::Float},
                                                                    {"int", AnimatorParameter::Type::Int},
                                                                    {"bool", AnimatorParameter::Type::Bool},
                                                                    {"trigger", AnimatorParameter::Type::Trigger}};
  const auto it = types.find(name);
  if (it == types.end()) throw std::invalid_argument("unknown parameter type \"" + name + "\"");
  return it->second;
}

AnimatorCondition::Mode conditionMode(const std::string& name) {
  static const std::map<std::string, AnimatorCondition::Mode> modes{
      {"if", AnimatorCondition::Mode::If},           {"ifNot", AnimatorCondition::Mode::IfNot},
      {"greater", AnimatorCondition::Mode::Greater}, {"less", AnimatorCondition::Mode::Less},
      {"equals", AnimatorCondition::Mode::Equals},   {"notEqual", AnimatorCondition::Mode::NotEqual}};
  const auto it = modes.find(name);
  if (it == modes.end()) throw std::invalid_argument("unknown condition mode \"" + name + "\"");
  return it->second;
}

std::vector<AnimatorTransition> transitionsFrom(const json& list) {
  std::vector<AnimatorTransition> transitions;
  for (const json& t : list) {
    AnimatorTransition transition;
    // The destination stays a name here, since the state it refers to may come later in the list.
    transition.destination = t.at("to").get<std::string>();
    transition.duration = t.value("duration", 0.1f);
    // The presence of the field switches the exit time on, so an exitTime of 0 differs from none
    // at all.
    if (const auto exit = t.find("exitTime"); exit != t.end()) {
      transition.hasExitTime = true;
      transition.exitTime = number(*exit);
    }
    for (const json& c : t.value("conditions", json::array())) {
      transition.conditions.push_back({conditionMode(c.at("mode").get<std::string>()),
                                       c.at("parameter").get<std::string>(), c.value("threshold", 0.0f)});
    }
    transitions.push_back(std::move(transition));
  }
  return transitions;
}

std::shared_ptr<AnimatorController> controllerFrom(const json& j) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = j.value("name", std::string());
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  for (const json& c : j.value("clips", json::array())) {
    auto clip = clipFrom(c);
    // The key is read from the clip before the assignment takes the pointer over, as std::move by
    // itself moves nothing. A later clip of the same name replaces the earlier one.
    clips[clip->name] = std::move(clip);
  }
  for (const json& p : j.value("parameters", json::array())) {
    controller->parameters.push_back(
        {p.at("name").get<std::string>(), parameterType(p.at("type").get<std::string>()), p.value("default", 0.0f)});
  }
  for (const json& l : j.at("layers")) {
    AnimatorLayer layer;
    layer.name = l.at("name").get<std::string>();
    layer.defaultWeight = l.value("weight", 1.0f);
    layer.defaultState = l.value("defaultState", std::string());
    for (const json& s : l.at("states")) {
      AnimatorState state;
      state.name = s.at("name").get<std::string>();
      state.speed = s.value("speed", 1.0f);
      // A state may do without a clip, but one that is named must be among this controller's
      // clips. States naming the same clip share one object.
      if (const auto c = s.find("clip"); c != s.end()) {
        const auto found = clips.find(c->get<std::string>());
        if (found == clips.end()) throw std::invalid_argument("state \"" + state.name + "\" names a missing clip");
        state.clip = found->second;
      }
      state.transitions = transitionsFrom(s.value("transitions", json::array()));
      layer.states.push_back(std::move(state));
    }
    layer.anyStateTransitions = transitionsFrom(l.value("anyState", json::array()));
    controller->layers.push_back(std::move(layer));
  }
  return controller;
}

// The return type follows the reader's, a shared pointer in both uses, so null can stand for
// failure. Parsing happens inside the try as well, so broken JSON and a bad field end the same
// way.
template <typename Reader>
auto guarded(std::string_view text, const char* what, Reader read) -> decltype(read(json())) {
  try {
    return read(json::parse(text));
  } catch (const std::exception& e) {
    Log::error(std::string("[AnimationJson] unreadable ") + what + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationJson::readClip(std::string_view text) {
  return guarded(text, "clip", clipFrom);
}

std::shared_ptr<AnimatorController> AnimationJson::readController(std::string_view text) {
  return guarded(text, "controller", controllerFrom);
}

std::shared_ptr<AnimatorController> AnimationJson::loadController(const std::filesystem::path& file) {
  // An unreadable file is logged with its path here; bad content is logged by the guard, without
  // the path.
  const auto text = Files::readText(file);
  if (!text) {
    Log::error("[AnimationJson] Cannot read " + file.string());
    return nullptr;
  }
  return readController(*text);
}

}  // namespace carom
