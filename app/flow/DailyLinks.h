#pragma once

namespace carom {

class InstalledServices;

// Joins the level screens to the event modes: the failure and detail screens open the daily
// screens, and a three-stage level's end goes back to its event. (Leaving a won daily challenge
// reveals its reward through the post-level prompts.) The progress panel's leaderboards tab shows
// the daily seeded block and the backend's highest-level board.
class DailyLinks {
 public:
  static void installOn(InstalledServices& services);
};

}  // namespace carom
