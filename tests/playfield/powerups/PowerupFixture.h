#pragma once

#include <string>

#include "foundation/state/HighestLevels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/powerups/PowerupController.h"
#include "tests/playfield/director/DirectorFixture.h"

namespace carom::testing {

// Shuffler before bomb, so the stored order cannot come from the definition order.
inline constexpr std::string_view kPowerupLines =
    "definePowerup\tshuffler\tPU_Shuffler\tPU_Shuffler_Desc\tPU_Shuffler_Use\tshuffle_btn\tshuffle_use\t16\t100\t3\t2\n"
    "definePowerup\tbomb\tPU_Bomb\tPU_Bomb_Desc\tPU_Bomb_Use\tbomb_btn\tbomb_use\t8\t150\t3\t2\n"
    "definePowerup\tmallet\tPU_Mallet\tPU_Mallet_Desc\tPU_Mallet_Use\tmallet_btn\tmallet_use\t12\t120\t3\t2\n"
    "definePowerup\tfreeze\tPU_Freeze\tPU_Freeze_Desc\tPU_Freeze_Use\tfreeze_btn\tfreeze_use\t20\t130\t3\t2\n"
    "defineBoost\tcanofballs\tB_Can\tB_Can_Desc\tB_Can_Use\tcan_btn\tcan_use\t6\t100\t3\t1\n"
    "defineBoost\tbouncevision\tB_Vision\tB_Vision_Desc\tB_Vision_Use\tvision_btn\tvision_use\t10\t90\t3\t1\n"
    "defineBoost\tsuperwumble\tB_Super\tB_Super_Desc\tB_Super_Use\tsuper_btn\tsuper_use\t14\t150\t3\t1\n";

// The player's highest unlocked level, as the tests set it.
class SetHighestLevels : public HighestLevels {
 public:
  int highestLevelUnlocked() override { return unlocked; }
  int unlocked = 1;
};

// The director's fixture with a powerup controller booted over the given definitions.
class PowerupTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    levelsSlot = HighestLevels::install(levels);
  }

  void TearDown() override {
    levelsSlot.reset();
    DirectorTest::TearDown();
  }

  // A new controller through both boot steps, reading what the state store holds now.
  PowerupController* bootPowerups(std::string_view lines = kPowerupLines) {
    if (powerupObject != nullptr) destroyImmediate(powerupObject);
    powerupObject = GameObject::create("PowerupController");
    powerups = powerupObject->addComponent<PowerupController>();
    powerups->bootstrap();
    run(std::string(lines));
    powerups->bootstrapDidComplete();
    return powerups;
  }

  SetHighestLevels levels;
  SlotHandle levelsSlot;
  GameObject* powerupObject = nullptr;
  PowerupController* powerups = nullptr;
};

}  // namespace carom::testing
