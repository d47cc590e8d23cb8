#pragma once

#include <any>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Physics2D.h"
#include "playfield/powerups/ControllerTargetReticle.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class BlockLayout;
class GameObject;
class Image;
class Text;
struct PowerupMeta;

// What "InteractionPanel" is shown with: the powerup that waits, whether this is its introduction,
// the pick that accepts or refuses a block (none for the bomb, whose player aims through the panel),
// and the cancel.
struct InteractionPanelContext {
  PowerupMeta* powerup = nullptr;
  bool isFirstTimeShowing = false;
  std::function<bool(BlockLayout*)> interactionAction;
  std::function<void()> interactionCanceled;
};

// The panel shown while a bomb or a mallet waits: the powerup's instructions, and for the mallet
// the pick of a block by a tap on the board. The close control and the back key cancel; an
// introduction shows no close control. The bar's powerup buttons are off while it shows. With a
// game controller a reticle steps over the board's cells and the fire action picks under it.
class InteractionPanel : public PanelComponent, public PointerHandler {
 public:
  static constexpr const char* kPanelName = "InteractionPanel";
  static constexpr float kPickRadius = 0.5f;
  static constexpr float kPickDistance = 0.1f;
  // How far the stick must lean before the reticle steps.
  static constexpr float kControllerDeadzone = 0.5f;

  // The full-screen graphic that catches taps, only while a pick action waits.
  Ref<Image> interactionGraphicForRaycasts;
  Ref<Image> powerupIcon;
  Ref<Text> useInstructionsText;
  Ref<GameObject> closeButton;
  // Physics layers searched for blocks.
  std::uint32_t raycastMask = Physics2D::kAllLayers;
  // The recipe of the controller reticle, made on first use.
  std::string controllerTargetReticleTemplate;
  float delayBetweenControllerMoves = 0.15f;
  bool panelIsMovingOut = true;

  // Opens the panel through the panel stack; nothing for an undefined powerup.
  static void showInteractionPanel(std::string_view powerupId, bool isFirstTimeShowing,
                                   std::function<bool(BlockLayout*)> interactionAction,
                                   std::function<void()> interactionCanceled);

  // Pops the panel when it is the one showing; another panel on top stays.
  static void hideInteractionPanel();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  // A tap on the screen, through the gameplay camera.
  void interactionAtPoint(Vector2 screenPoint);
  // Offers the block under the world point (or none) to the pick, once per showing.
  void interactionAtWorldPoint(Vector2 worldPoint);
  unsigned pointerEvents() const override { return kPointerClick; }
  void onPointerClick(PointerEventData& data) override { interactionAtPoint(data.position); }
  bool handleBackButton();
  void closePanelPressed();
  bool catchesTaps() const { return static_cast<bool>(context_.interactionAction); }
  const InteractionPanelContext& context() const { return context_; }
  // The reticle's object while it shows, else none.
  GameObject* shownReticle() const;
  const ControllerTargetReticle& reticle() const { return reticle_; }

 protected:
  void update() override;

 private:
  // The block whose collider the pick circle meets first; none when it meets none.
  BlockLayout* blockAt(Vector2 worldPoint) const;
  static bool lastInputIsTouchOrMouse();
  void showReticle();
  void hideReticle();
  void placeReticle();

  InteractionPanelContext context_;
  bool oneShot_ = false;
  ControllerTargetReticle reticle_;
  Ref<GameObject> reticleInstance_;
  bool reticleMissingLogged_ = false;
  double lastControllerMoveTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace carom
