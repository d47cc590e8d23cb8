/*
 * Gives log names to request statuses and makes the local service the current one.
 */
#include "platform/services/SavedGamesService.h"

#include "platform/services/LocalSavedGamesService.h"

namespace carom {

std::string_view savedGameStatusText(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success:
      return "Success";
    case SavedGameRequestStatus::InternalError:
      return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
      return "AuthenticationError";
  }
  // Reached only when the value matches no enumerator, as a cast integer could.
  return "InternalError";
}

SavedGamesService& SavedGamesService::current() { return LocalSavedGamesService::shared(); }

}  // namespace carom
