#pragma once

namespace carom {

class MapArt;
class NarrativeMapRozazer;
class Transform;

// Builds the companion: a holder (hidden until a world's last chat button takes it) with the
// companion and its balloon, its bob while it waits, the fade-in and the balloon ride away.
class NarrativeMapRozazerTemplate {
 public:
  static NarrativeMapRozazer* build(Transform* parent, MapArt& art);
};

}  // namespace carom
