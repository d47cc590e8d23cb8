/*
 * Recolours the images below three layer objects, using either the shared main colour or each
 * layer's own. Changing the colour fields, also through CopyMainColorToAllColors, shows nothing
 * until SetAllColors or PushDownColors runs.
 */
#include "ui/sprites/SVGColorSetter.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/vector/SvgDocument.h"

namespace carom {

// Converts to hue, saturation and value, scales the saturation and converts back, so hue and the
// brightest channel stay. Pure red (1, 0, 0) with factor 0.2 gets chroma 0.2 and m 0.8, which
// gives (1, 0.8, 0.8).
Rgba SVGColorSetter::desaturated(Rgba color, float saturationFactor) {
  const float maxC = std::max({color.r, color.g, color.b});
  const float minC = std::min({color.r, color.g, color.b});
  const float value = maxC;
  // Black has a maximum of 0 and would divide by zero, so it counts as unsaturated.
  const float saturation = maxC > 0.0f ? (maxC - minC) / maxC : 0.0f;
  float hue = 0.0f;  // in sixths of a turn
  const float delta = maxC - minC;
  if (delta > 0.0f) {
    if (maxC == color.r) {
      // Adding 6 keeps the hue positive when blue exceeds green: (1, 0, 0.5) gives -0.5, which
      // becomes 5.5 and falls into the last case below.
      hue = std::fmod((color.g - color.b) / delta + 6.0f, 6.0f);
    } else if (maxC == color.g) {
      hue = (color.b - color.r) / delta + 2.0f;
    } else {
      hue = (color.r - color.g) / delta + 4.0f;
    }
  }
  const float s = saturation * saturationFactor;
  const float chroma = value * s;
  const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
  const float m = value - chroma;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue) % 6) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  return {r + m, g + m, b + m, 1.0f};
}

void SVGColorSetter::colorObject(GameObject* layer, Rgba color) {
  if (layer == nullptr) return;
  const Rgba pale = desaturated(color, kSaturationShare);
  for (Image* image : layer->getComponentsInChildren<Image>(true)) {
    const SvgDocument* art = image->sprite.vector;
    // The match is case-sensitive, so a graphic with "Window" in its name gets the layer colour.
    const bool isWindow = art != nullptr && art->name().find("window") != std::string::npos;
    image->color = isWindow ? Rgba::white().withAlpha(kWindowAlpha) : pale;
  }
}

void SVGColorSetter::SetAllColors() {
  colorObject(foreGround.get(), useMainColor ? mainColor : foreGroundColor);
  colorObject(midGround.get(), useMainColor ? mainColor : midGroundColor);
  colorObject(backGround.get(), useMainColor ? mainColor : backGroundColor);
}

void SVGColorSetter::PushDownColors() {
  // Without a foreground no layer is coloured, even when the other two are set.
  if (foreGround) SetAllColors();
}

void SVGColorSetter::CopyMainColorToAllColors() {
  foreGroundColor = mainColor;
  midGroundColor = mainColor;
  backGroundColor = mainColor;
}

}  // namespace carom
