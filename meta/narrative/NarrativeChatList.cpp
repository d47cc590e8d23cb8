/*
 * Reads a JSON asset of narrative chats into typed records and checks sizes, ranges and required
 * fields on the way. The helpers report a broken rule by throwing, and fromJson() turns that, like
 * the JSON library's own exceptions, into an error text and no result. One bad chat or message
 * therefore rejects the whole list. fromBundleAsset() sits on top and turns the error into a
 * content warning.
 */
#include "meta/narrative/NarrativeChatList.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/logging/ContentWarnings.h"
#include "engine/text/JsonWholeNumber.h"

namespace carom {
namespace {

using json = nlohmann::json;

[[noreturn]] void fail(const std::string& reason) { throw std::runtime_error(reason); }

// A missing field reads as empty, so callers that need a text must test for that themselves. The
// limit counts bytes, not characters, and a field that is present but not a string throws.
std::string text(const json& object, const char* field) {
  const std::string value = object.value(field, std::string());
  if (value.size() > NarrativeChatList::kMaxText) fail(std::string(field) + " is longer than the texts allowed");
  return value;
}

// Returns a reference into the given object, which must outlive its use. The shared empty array is
// static so that the reference for a missing field stays valid too, and a missing list simply
// means no entries.
const json& list(const json& object, const char* field, int most) {
  static const json empty = json::array();
  const auto found = object.find(field);
  if (found == object.end()) return empty;
  if (!found->is_array()) fail(std::string(field) + " is not a list");
  if (static_cast<int>(found->size()) > most) fail(std::string(field) + " holds more than " + std::to_string(most));
  return *found;
}

NarrativeChatType messageType(const std::string& name) {
  if (name == "wumble") return NarrativeChatType::Wumble;
  if (name == "friendText") return NarrativeChatType::FriendText;
  if (name == "friendEmoji") return NarrativeChatType::FriendEmoji;
  fail("a message's type is wumble, friendText or friendEmoji, not \"" + name + "\"");
}

// The type is the one field that must be present, as at() throws without it; the others fall back
// to defaults.
NarrativeChatContent message(const json& entry) {
  NarrativeChatContent content;
  content.messageType = messageType(entry.at("type").get<std::string>());
  content.typingDelaySecs = entry.value("typingDelaySecs", 0.0f);
  // Written as a negated range so that a value that is not a number, which fails every comparison,
  // is refused as well. Both ends, 0 and the maximum, are allowed.
  if (!(content.typingDelaySecs >= 0.0f && content.typingDelaySecs <= NarrativeChatList::kMaxTypingDelay))
    fail("a typing delay lies outside 0 to 30 seconds");
  for (const json& emoji : list(entry, "emojis", NarrativeChatList::kMaxEmojis)) content.emojis.push_back(emoji.get<std::string>());
  content.messageLocKey = text(entry, "messageLocKey");
  content.friendAvatar = text(entry, "friendAvatar");
  content.isSecondCharacterAudio = entry.value("isSecondCharacterAudio", false);
  // Only this type needs a text; for the other two the key may stay empty.
  if (content.messageType == NarrativeChatType::FriendText && content.messageLocKey.empty())
    fail("a friend's text message names no text");
  return content;
}

}  // namespace

// The error text is written only on failure, so callers should go by the returned value. Success
// with no chats is possible: a root object without "chats" gives an empty list.
std::optional<NarrativeChatList> NarrativeChatList::fromJson(std::string_view source, std::string& error) {
  try {
    const json root = json::parse(source);
    NarrativeChatList result;
    for (const json& entry : list(root, "chats", kMaxChats)) {
      Chat chat;
      chat.name = text(entry, "name");
      // The name is checked before the level, because the level's range error quotes it to show
      // which chat is wrong.
      if (chat.name.empty()) fail("a chat has no name");
      chat.levelNumber = jsonWholeNumber(entry, "levelNumber");
      if (chat.levelNumber < 0 || chat.levelNumber > kMaxLevel) fail(chat.name + ": the level lies outside 0 to 100000");
      chat.avatarIcon = text(entry, "avatarIcon");
      chat.characterLocPrefix = text(entry, "characterLocPrefix");
      chat.secondCharacterPrefix = text(entry, "secondCharacterPrefix");
      chat.useAlternativeTitleKeys = entry.value("useAlternativeTitleKeys", false);
      chat.altCharacterLocPrefix = text(entry, "altCharacterLocPrefix");
      for (const json& item : list(entry, "messages", kMaxMessages)) chat.messages.push_back(message(item));
      result.chats.push_back(std::move(chat));
    }
    return result;
  } catch (const std::exception& failure) {
    error = failure.what();
    return std::nullopt;
  }
}

std::shared_ptr<NarrativeChatList> NarrativeChatList::fromBundleAsset(const BundleAsset& asset) {
  // An asset of another type gives null without a warning; only a json asset that fails to parse
  // or breaks a rule is reported.
  if (asset.type != "json") return nullptr;
  std::string error;
  // The temporary string lives until the call ends, which is long enough because the result holds
  // its own copies of the texts.
  auto parsed = fromJson(std::string(asset.bytes.begin(), asset.bytes.end()), error);
  if (!parsed) {
    // The key includes the asset's name, so each faulty asset gets its own warning.
    ContentWarnings::warnOnce("narrative chats " + asset.name,
                              "[NarrativeChatList] " + asset.name + " is not a list of chats: " + error);
    return nullptr;
  }
  return std::make_shared<NarrativeChatList>(std::move(*parsed));
}

}  // namespace carom
