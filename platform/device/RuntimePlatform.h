#pragma once

namespace carom {

// The platforms the game's builds run on. The desktop build stands in for the Android build, as the
// device information does.
enum class RuntimePlatform { Android, IPhonePlayer, tvOS, Switch, PS4, XboxOne, Steam };

inline RuntimePlatform currentPlatform() { return RuntimePlatform::Android; }

}  // namespace carom
