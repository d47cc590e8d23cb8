/*
 * Builds the array of shared curves from JSON. read loads the file's text and hands it to parse,
 * which begins with every curve linear and replaces, by name, those whose key list can be read in
 * full. A failure is logged and leaves the linear curve in place, so the returned array has no
 * gaps.
 */
#include "engine/scheduling/SharedCurves.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/logging/KDebug.h"

namespace carom {

SharedCurves::Curves SharedCurves::allLinear() {
  Curves curves;
  curves.fill(AnimationCurve::linear());
  return curves;
}

SharedCurves::Curves SharedCurves::parse(std::string_view json) {
  Curves curves = allLinear();
  // With exceptions turned off, invalid text gives a discarded value that is not an object, so it
  // ends in the check below as well.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (!document.is_object()) {
    KDebug::LogError("[AnimationHelper] The shared curves are not a JSON object");
    return curves;
  }
  for (int type = 0; type < kAnimationCurveTypeCount; ++type) {
    const std::string name(kAnimationCurveTypeNames[static_cast<std::size_t>(type)]);
    const auto entry = document.find(name);
    bool readable = entry != document.end() && entry->is_array() && !entry->empty();
    std::vector<Keyframe> keys;
    if (readable) {
      for (const auto& key : *entry) {
        const auto number = [&](const char* field) {
          const auto found = key.find(field);
          return found != key.end() && found->is_number() ? std::optional<float>(found->get<float>()) : std::nullopt;
        };
        const auto time = key.is_object() ? number("time") : std::nullopt;
        const auto value = key.is_object() ? number("value") : std::nullopt;
        // One key without a numeric time or value rejects the whole curve, while a missing in or
        // out counts as 0.
        if (!time || !value) {
          readable = false;
          break;
        }
        keys.push_back({*time, *value, number("in").value_or(0.0f), number("out").value_or(0.0f)});
      }
    }
    if (!readable) {
      KDebug::LogError("[AnimationHelper] Cannot read the shared curve " + name + "; it stays linear");
      continue;
    }
    curves[static_cast<std::size_t>(type)] = AnimationCurve(std::move(keys));
  }
  return curves;
}

SharedCurves::Curves SharedCurves::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    KDebug::LogError("[AnimationHelper] Cannot open the shared curves " + file.string());
    return allLinear();
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

}  // namespace carom
