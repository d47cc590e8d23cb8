/*
 * Scales the object so that its graphic is drawn at the wanted width and height, parent scaling
 * included. It measures at rotation 0 and local scale 1, so repeated calls do not build on earlier
 * results.
 */
#include "ui/sprites/SVGSizer2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace carom {

void SVGSizer2D::awake() {
  if (!theSVG) theSVG = getComponent<SpriteRenderer>();
}

void SVGSizer2D::resize() {
  SpriteRenderer* renderer = theSVG.get();
  if (renderer == nullptr) return;
  Transform* myTransform = transform();
  const float rotation = myTransform->localRotation();
  myTransform->setLocalRotation(0.0f);
  myTransform->setLocalScale(Vector3::one());
  const Vector3 worldScale = renderer->transform()->lossyScale();
  const Vector2 drawn = renderer->drawnSize();
  const float sx = drawn.x * worldScale.x;
  const float sy = drawn.y * worldScale.y;
  // Guards the divisions below; a graphic without size leaves the scale at 1.
  if (sx > 0.0f && sy > 0.0f) {
    if (preserveAspect) {
      // The longer side decides: drawn 2 by 4 with height 6, the factor is 6 / 4 = 1.5 and the
      // result 3 by 6.
      const float factor = sx <= sy ? height / sy : width / sx;
      myTransform->setLocalScale({factor, factor, factor});
    } else {
      myTransform->setLocalScale({width / sx, height / sy, 1.0f});
    }
  }
  myTransform->setLocalRotation(rotation);
}

}  // namespace carom
