#pragma once

namespace carom {

class MapArt;
class MapAvatar;
class Transform;

// Builds the map avatar under the map's input layer, above the sections: a holder that stays active
// with the avatar inside it, drawn standing beside the top left of its button, with its animator
// and its press.
class MapAvatarTemplate {
 public:
  static MapAvatar* build(Transform* parent, MapArt& art);
};

}  // namespace carom
