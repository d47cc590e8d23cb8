/*
 * Reads particle effects, colours and gradients from JSON text. The helpers throw on malformed
 * values and the public functions turn that into a false or empty result. apply() works on copies
 * of the target's modules and writes them back only after the whole record has been read, so a bad
 * record leaves the target as it was. Keys that are absent keep the target's present values, which
 * lets a record state only what it changes.
 */
#include "platform/particles/ParticleJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/vector/VectorImageLibrary.h"

namespace carom {
namespace {

using nlohmann::json;

Rgba colourFrom(const json& value) {
  const std::string text = value.get<std::string>();
  // Accepts "#" with six or eight characters after it.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    throw std::invalid_argument("bad colour \"" + text + "\"");
  std::uint32_t packed = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
  // Six digits lack the last byte, so FF is appended: "#FF8000" is 0xFF8000 and becomes
  // 0xFF8000FF, the same as "#FF8000FF".
  if (text.size() == 7) packed = (packed << 8) | 0xFF;
  return Rgba::fromHex(packed);
}

// Each key is an array of two to four numbers, passed on in the order written. The third and
// fourth default to 0, so [0.5, 2] becomes {0.5, 2, 0, 0}.
AnimationCurve curveFrom(const json& keys) {
  std::vector<Keyframe> frames;
  for (const json& k : keys) {
    if (!k.is_array() || k.size() < 2) throw std::invalid_argument("a key needs at least a time and a value");
    frames.push_back({k[0].get<float>(), k[1].get<float>(), k.size() > 2 ? k[2].get<float>() : 0.0f,
                      k.size() > 3 ? k[3].get<float>() : 0.0f});
  }
  return AnimationCurve(std::move(frames));
}

Gradient gradientFrom(const json& g) {
  std::vector<GradientColorKey> colours;
  // A colour key is a pair with the colour text first and its number second, as in ["#FFFFFF",
  // 0.5]. A missing list counts as empty, but a pair with an element missing throws.
  for (const json& c : g.value("colors", json::array())) colours.push_back({colourFrom(c.at(0)), c.at(1).get<float>()});
  std::vector<GradientAlphaKey> alphas;
  for (const json& a : g.value("alphas", json::array())) alphas.push_back({a.at(0).get<float>(), a.at(1).get<float>()});
  const std::string mode = g.value("mode", std::string("blend"));
  // An unknown mode is rejected rather than treated as "blend", so a misspelling is reported.
  if (mode != "blend" && mode != "fixed") throw std::invalid_argument("unknown gradient mode \"" + mode + "\"");
  return Gradient(std::move(colours), std::move(alphas), mode == "fixed" ? GradientMode::Fixed : GradientMode::Blend);
}

template <typename T>
void read(const json& object, const char* key, T& field) {
  // An absent key leaves the field alone; a present one of an unsuitable type throws and so
  // rejects the whole record.
  if (const auto it = object.find(key); it != object.end()) field = it->get<T>();
}

}  // namespace

bool ParticleJson::apply(std::string_view text, ParticleSystem& target, const VectorImageLibrary* art) {
  // Everything below edits these copies, never the target, until parsing has succeeded.
  ParticleSystem::MainModule main = target.main;
  ParticleSystem::EmissionModule emission = target.emission;
  ParticleSystem::ShapeModule shape = target.shape;
  ParticleSystem::VelocityOverLifetimeModule velocity = target.velocityOverLifetime;
  std::optional<Gradient> colourOverLife = target.colorOverLifetime;
  std::optional<AnimationCurve> sizeOverLife = target.sizeOverLifetime;
  std::string sprite;
  std::string layer;
  try {
    const json j = json::parse(text);
    if (const auto m = j.find("main"); m != j.end()) {
      read(*m, "duration", main.duration);
      read(*m, "loop", main.loop);
      read(*m, "startLifetime", main.startLifetime);
      read(*m, "startSpeed", main.startSpeed);
      read(*m, "startSize", main.startSize);
      // Colours and gradients need their own converters, so they don't go through read().
      if (m->contains("startColor")) main.startColor = colourFrom(m->at("startColor"));
      if (m->contains("startColorGradient")) main.startColorGradient = gradientFrom(m->at("startColorGradient"));
      read(*m, "gravityModifier", main.gravityModifier);
      read(*m, "simulationSpeed", main.simulationSpeed);
      read(*m, "maxParticles", main.maxParticles);
      read(*m, "playOnAwake", main.playOnAwake);
    }
    if (const auto e = j.find("emission"); e != j.end()) {
      read(*e, "enabled", emission.enabled);
      read(*e, "rateOverTime", emission.rateOverTime);
      if (e->contains("bursts")) {
        // A listed set replaces the existing bursts instead of adding to them, so an empty list
        // removes them all and leaving the key out keeps them.
        emission.bursts.clear();
        for (const json& b : e->at("bursts"))
          emission.bursts.push_back({b.at("time").get<float>(), b.at("count").get<int>()});
      }
    }
    if (const auto s = j.find("shape"); s != j.end()) {
      read(*s, "radius", shape.radius);
      read(*s, "angle", shape.angle);
    }
    if (const auto v = j.find("velocityOverLifetime"); v != j.end()) {
      // The presence of this block switches the module on; there is no "enabled" key here as there
      // is for emission. An axis that is not named keeps its curve.
      velocity.enabled = true;
      if (v->contains("x")) velocity.x = curveFrom(v->at("x"));
      if (v->contains("y")) velocity.y = curveFrom(v->at("y"));
    }
    if (j.contains("colorOverLifetime")) colourOverLife = gradientFrom(j.at("colorOverLifetime"));
    if (j.contains("sizeOverLifetime")) sizeOverLife = curveFrom(j.at("sizeOverLifetime"));
    read(j, "sprite", sprite);
    read(j, "sortingLayer", layer);
  } catch (const std::exception& e) {
    // Catches JSON syntax and type errors as well as those thrown by the helpers above.
    Log::error(std::string("[ParticleJson] unreadable particle record: ") + e.what());
    return false;
  }
  // Nothing from here on reads JSON, so a malformed value can no longer leave the target half
  // updated.
  target.main = main;
  target.emission = emission;
  target.shape = shape;
  target.velocityOverLifetime = velocity;
  target.colorOverLifetime = colourOverLife;
  target.sizeOverLifetime = sizeOverLife;
  // An absent key and an empty name both keep the current layer.
  if (!layer.empty()) target.setSortingLayerName(layer);
  if (!sprite.empty()) {
    const SvgDocument* document = art ? art->find(sprite) : nullptr;
    // A sprite that is named but not found, or named when no library was passed, clears the
    // target's sprite; a record without a name keeps it.
    target.sprite = document ? Sprite::fromVector(document) : Sprite{};
  }
  return true;
}

std::optional<Rgba> ParticleJson::colour(std::string_view text) {
  try {
    // Wraps the bare text as a JSON string, so the caller passes #FF8000 without quotes, unlike
    // gradient(), which parses its text as JSON.
    return colourFrom(json(std::string(text)));
  } catch (const std::exception&) {
    // A bad colour is reported only by the empty result, with no log entry.
    return std::nullopt;
  }
}

std::optional<Gradient> ParticleJson::gradient(std::string_view text) {
  try {
    return gradientFrom(json::parse(text));
  } catch (const std::exception& e) {
    Log::error(std::string("[ParticleJson] unreadable gradient: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace carom
