#pragma once

namespace carom {

// What the character can wear: the megascope's sunglasses, the freeze's traffic outfit, the mallet.
enum class CharacterOutfit { Sunglasses = 0, TrafficPerson = 1, Mallet = 2 };

}  // namespace carom
