/*
 * Loads pictures by name into a list and finds them by searching it in load order, so the first of
 * two equal names wins.
 */
#include "meta/events/EventImages.h"

#include "engine/text/AsciiCase.h"

namespace carom {

void EventImages::load(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    Sprite sprite = Sprite::fromLibrary(name);
    if (sprite.empty()) continue;
    images_.push_back({name, sprite});
  }
}

const EventImages::Image* EventImages::find(std::string_view name) const {
  for (const Image& image : images_) {
    // The pointer leads into the vector, so a later load may leave it dangling.
    if (AsciiCase::equal(image.name, name)) return &image;
  }
  return nullptr;
}

}  // namespace carom
