#pragma once

namespace carom {

class InstalledServices;

// Joins the level screens to the daily modes: the failure and detail screens open the daily
// screens, and leaving a won daily challenge reveals its reward.
class DailyLinks {
 public:
  static void installOn(InstalledServices& services);
};

}  // namespace carom
