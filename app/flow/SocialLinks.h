#pragma once

namespace carom {

class InstalledServices;

// Joins the social network and the store's game services to the game: the backend's social and
// store logins and the achievements' platform service go through their wrappers, the local stand-ins keep their players
// in the game's backend while it is on ("GameSparksUrl"), and the stand-in game services open the game's own
// leaderboard screen and the progress panel's achievements.
class SocialLinks {
 public:
  static void installOn(InstalledServices& services);
};

}  // namespace carom
