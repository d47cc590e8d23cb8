/*
 * Builds sprite descriptions from a vector document, a named library picture or a bitmap path.
 */
#include "platform/render/Sprite.h"

#include "platform/render/RenderSystem.h"
#include "platform/vector/SvgDocument.h"

namespace carom {

// The sprite keeps the bare pointer, so the document must outlive it. A null document gives an
// empty sprite of zero size.
Sprite Sprite::fromVector(const SvgDocument* document, float pixelsPerUnit) {
  Sprite sprite;
  sprite.vector = document;
  sprite.pixelsPerUnit = pixelsPerUnit;
  if (document) sprite.pixelSize = {document->width(), document->height()};
  return sprite;
}

Sprite Sprite::fromLibrary(std::string_view name) {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr || !render->vectorImages().contains(name)) return {};
  return fromVector(render->vectorImages().find(name));
}

Sprite Sprite::fromBitmap(std::string path, Vector2 pixelSize, float pixelsPerUnit) {
  Sprite sprite;
  sprite.bitmapPath = std::move(path);
  sprite.pixelSize = pixelSize;
  sprite.pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace carom
