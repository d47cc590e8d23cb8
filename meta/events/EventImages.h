#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace carom {

// One library of event pictures: vector art looked up by asset name without regard to case.
// Names the art folders lack are left out, so a lookup then answers none.
class EventImages {
 public:
  struct Image {
    std::string name;
    Sprite sprite;
  };

  // Appends the art of each name that draws.
  void load(const std::vector<std::string>& names);
  const Image* find(std::string_view name) const;
  const std::vector<Image>& images() const { return images_; }

 private:
  std::vector<Image> images_;
};

}  // namespace carom
