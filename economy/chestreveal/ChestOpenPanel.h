#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/chestreveal/ChestObjectSwap.h"
#include "economy/chestreveal/ChestOpenItem.h"
#include "economy/chestreveal/ChestRevealQueue.h"
#include "engine/collections/TypedObjectPool.h"
#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class GridLayoutGroup;
class SimpleAnimator;
class Transform;

// The chest reveal, panel "ChestOpenPanel": a chest of the giver's look that the player opens, its
// rewards popping out one after another, and a claim button that closes it. Every shown reward is
// granted through the dispatcher as the panel moves in, so closing early loses nothing. While it
// stands in the scene it is the reveal givers reach through `ChestReveal`: reveals asked for while
// one shows wait their turn, and long lists go on further pages. Main thread.
class ChestOpenPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "ChestOpenPanel";
  static constexpr const char* kOpenedNotification = "RewardChestOpened";
  static constexpr int MaxItemCount = 15;
  static constexpr float AnimDuration = 0.25f;
  static constexpr const char* kAwardLoop = "UI_Award_Panel_Loop";

  using Action = std::function<void()>;

  Action completion;
  std::string rewardSource;
  std::vector<std::string> rewards;
  Ref<ChestOpenItem> templateItem;
  std::vector<ChestObjectSwap> chests;
  std::optional<std::size_t> currentChest;
  Ref<Transform> bigChestHolder;
  std::optional<Vector3> chestScale;
  Ref<GridLayoutGroup> itemDisplayLayout;
  Ref<GameObject> claimButton;
  Ref<GameObject> openButton;
  // The opening: its action track opens the lid, its end brings the first reward.
  Ref<SimpleAnimator> openAnimator;
  int playSoundCount = 0;

  // The entry for every giver: the same as asking `ChestReveal`.
  static void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                            Action completion);

  // The context is the reveal queue's page.
  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void panelDidMoveOut() override;
  void openButtonWasPressed();
  void claimButtonWasPressed();
  // Called by the opening animation.
  void openChest();
  void callToPopItem();
  void playSoundOnWumbleBounce();

  // The slots handed out for the current reveal, in order.
  std::vector<ChestOpenItem*> slots() const;
  bool isWaitingForClaim() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void openPage(ChestRevealQueue::Page page);
  void fillSlots();
  void layOutGrid(std::size_t rewardCount);
  void popItem(std::size_t index, bool crossFade);
  void finish();
  void showClaimButton();
  static void runOnNextFrame(Action action);

  std::unique_ptr<ChestRevealQueue> queue_;
  SlotHandle revealSlot_;
  std::unique_ptr<TypedObjectPool<ChestOpenItem>> itemPool_;
  std::vector<Ref<ChestOpenItem>> slots_;
};

}  // namespace carom
