#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Transform;

// The button that opens the platform leaderboard, or starts the sign-in when the game-services
// player is not signed in; it shows the Google Play picture in Google Play builds and the other one
// elsewhere. Without a platform leaderboard a press does nothing.
class LeaderboardButton : public Component {
 public:
  Ref<GameObject> appleImage;
  Ref<GameObject> googleImage;

  void OnButtonClick();

  // A round button with the store's picture, for a panel to place.
  static LeaderboardButton* build(Transform* parent, float x, float y);

 protected:
  void onEnable() override;
};

}  // namespace carom
