/*
 * Evaluates a colour that changes over time by sampling two independent key lists, one for colour
 * and one for alpha, and joining the results. The constructor sorts and trims both lists once, and
 * evaluate() relies on that order for its binary search. One shared template does the search for
 * both lists; the caller passes in only how two keys blend.
 */
#include "platform/animation/Gradient.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace carom {
namespace {

template <typename Key>
void keep(std::vector<Key>& keys, const char* what) {
  // Stable, so keys with the same time keep the order they were given in.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (keys.size() > Gradient::kMaxKeys) {
    Log::warning(std::string("[Gradient] more than eight ") + what + " keys; the later ones are dropped");
    // Trimmed after sorting, so the keys lost are the latest in time, not the last ones passed in.
    keys.resize(Gradient::kMaxKeys);
  }
}

// The keys around the time blended by mix(left, right, fraction).
template <typename Key, typename Value, typename Mix>
Value sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Mix mix) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return mix(keys.front(), keys.front(), 0.0f);
  if (time >= keys.back().time) return mix(keys.back(), keys.back(), 0.0f);
  // The end checks above leave a time strictly between the first and last key, so right is a real
  // key with another before it.
  const auto right = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
  if (mode == GradientMode::Fixed || right->time == time) return mix(*right, *right, 0.0f);
  const Key& left = *(right - 1);
  // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4 = 0.25. left is strictly before the time,
  // so the divisor is above zero.
  return mix(left, *right, (time - left.time) / (right->time - left.time));
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)), mode_(mode) {
  keep(colorKeys_, "colour");
  keep(alphaKeys_, "alpha");
}

Rgba Gradient::evaluate(float time) const {
  const Rgba colour = sample(
      colorKeys_, time, mode_, Rgba::white(),
      [](const GradientColorKey& a, const GradientColorKey& b, float t) { return Rgba::lerp(a.color, b.color, t); });
  const float alpha = sample(
      alphaKeys_, time, mode_, 1.0f,
      [](const GradientAlphaKey& a, const GradientAlphaKey& b, float t) { return a.alpha + (b.alpha - a.alpha) * t; });
  return colour.withAlpha(alpha);
}

}  // namespace carom
