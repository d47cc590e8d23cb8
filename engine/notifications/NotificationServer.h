#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/notifications/Notification.h"
#include "engine/notifications/NotificationSubscription.h"
#include "engine/text/AsciiCase.h"

namespace carom {

// The string-named notification bus. Names compare ignoring case; each owner has at most one
// registration per name. Delivery is synchronous, in registration order, over the list as it stood
// when the post began: an observer added by a callback receives only later posts, and one removed by
// a callback is not called for the rest of the current post either. A record whose owner has been
// destroyed is skipped and dropped. Main thread only; nothing happens while the game is not running.
class NotificationServer {
 public:
  using Action = Notification::Action;
  using SimpleAction = Notification::SimpleAction;
  using ObserverList = std::vector<Notification>;

  static NotificationServer& instance();

  NotificationServer();

  void addObserver(GameObject* owner, std::string_view name, Action action);
  void addObserver(GameObject* owner, std::string_view name, SimpleAction simpleAction);
  // Refused, with an error log, when the owner already observes the name.
  void addObserver(GameObject* owner, std::string_view name, Action action, SimpleAction simpleAction);
  void removeObserver(GameObject* owner, std::string_view name);

  // The same registrations held as a handle that removes its own record when it goes away, even
  // after the game has stopped. A refused registration gives an empty handle.
  [[nodiscard]] NotificationSubscription subscribe(GameObject* owner, std::string_view name, Action action);
  [[nodiscard]] NotificationSubscription subscribe(GameObject* owner, std::string_view name, SimpleAction simpleAction);
  [[nodiscard]] NotificationSubscription subscribe(GameObject* owner, std::string_view name, Action action,
                                                   SimpleAction simpleAction);

  void postNotification(std::string_view name) { postNotification(name, std::any()); }
  void postNotification(std::string_view name, const std::any& payload);

  bool observerExistsInList(GameObject* owner, const ObserverList& list) const;
  // The registrations of a name as they stand (empty when it has none).
  ObserverList observersFor(std::string_view name) const;
  void clearAllNotifications();
  void dumpListForNotification(std::string_view name) const;

  // Reads a payload of type T; nullptr when the payload is empty or, with an error log naming the
  // reader, of another type.
  template <class T>
  static const T* payloadAs(const std::any& payload, std::string_view reader) {
    if (!payload.has_value()) return nullptr;
    if (const T* value = std::any_cast<T>(&payload)) return value;
    KDebug::LogError(std::string(reader) + " received a payload of type " + payload.type().name() +
                     " where it expects " + typeid(T).name());
    return nullptr;
  }

 private:
  friend class NotificationSubscription;

  // A post holds a reference to the list it walks; a change made while that reference is out copies
  // the list first, so the walk keeps its snapshot for the price of a reference count.
  using SharedList = std::shared_ptr<ObserverList>;

  static bool running();
  // Every change to a list goes through here, so a post can tell whether its snapshot still holds.
  ObserverList& writable(SharedList& list);
  // The new record's serial, or 0 when the registration is refused.
  std::uint64_t add(GameObject* owner, std::string_view name, Action action, SimpleAction simpleAction);
  void removeSubscription(std::string_view name, std::uint64_t serial);
  bool stillRegistered(std::string_view name, std::uint64_t serial) const;
  void pruneDestroyedOwners(std::string_view name);

  std::unordered_map<std::string, SharedList, AsciiCaseHash, AsciiCaseEqual> notifications_;
  std::uint64_t lastSerial_ = 0;
  std::uint64_t changes_ = 0;
};

}  // namespace carom
