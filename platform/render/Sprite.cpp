#include "platform/render/Sprite.h"

#include "platform/vector/SvgDocument.h"

namespace carom {

Sprite Sprite::fromVector(const SvgDocument* document, float pixelsPerUnit) {
  Sprite sprite;
  sprite.vector = document;
  sprite.pixelsPerUnit = pixelsPerUnit;
  if (document) sprite.pixelSize = {document->width(), document->height()};
  return sprite;
}

Sprite Sprite::fromBitmap(std::string path, Vector2 pixelSize, float pixelsPerUnit) {
  Sprite sprite;
  sprite.bitmapPath = std::move(path);
  sprite.pixelSize = pixelSize;
  sprite.pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace carom
