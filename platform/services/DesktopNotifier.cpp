#include "platform/services/DesktopNotifier.h"

#include <gio/gio.h>

#include <cstdlib>

#include "platform/log/Log.h"

namespace carom {

std::unique_ptr<DesktopNotifier> DesktopNotifier::connect(std::string appName) {
  // Without an address GLib would try to launch a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return nullptr;
  GError* error = nullptr;
  GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (connection == nullptr) {
    Log::info(std::string("[DesktopNotifier] No session bus: ") + (error ? error->message : "unknown"));
    if (error) g_error_free(error);
    return nullptr;
  }
  return std::unique_ptr<DesktopNotifier>(new DesktopNotifier(connection, std::move(appName)));
}

DesktopNotifier::DesktopNotifier(GDBusConnection* connection, std::string appName)
    : connection_(connection), appName_(std::move(appName)) {}

DesktopNotifier::~DesktopNotifier() {
  // Hand over what is still queued before the process ends.
  g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
  g_object_unref(connection_);
}

void DesktopNotifier::show(const std::string& title, const std::string& text) {
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  // No callback: the call goes out flagged as wanting no reply.
  g_dbus_connection_call(
      connection_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
      "Notify",
      g_variant_new("(susssasa{sv}i)", appName_.c_str(), 0u, "", title.c_str(), text.c_str(), &actions, &hints, -1),
      nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

}  // namespace carom
