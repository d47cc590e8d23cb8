#pragma once

namespace carom {

// What the player character can wear.
enum class CharacterOutfit { Sunglasses = 0, TrafficPerson = 1, Mallet = 2 };

}  // namespace carom
