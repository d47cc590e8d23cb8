/*
 * Streams one language file through a SAX parser, with no document tree, and copies the root
 * object's direct text members into a table. The handler counts nesting depth to tell those
 * members from anything deeper, and remembers the last root-level key until its value arrives. The
 * handler fills a private table, which is merged into the caller's table after the whole parse has
 * succeeded, so a file that breaks off halfway changes nothing.
 */
#include "ui/localization/LanguageFileReader.h"

#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "ui/localization/EmojiTokens.h"

namespace carom {
namespace {

// Copies each member as the parser meets it, so file order decides between keys that differ in case.
class TableFiller : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TableFiller(LanguageTable& table) : table_(table) {}

  bool key(string_t& name) override {
    if (depth_ == 1) key_ = name;
    return true;
  }
  bool string(string_t& text) override {
    if (depth_ != 1) return true;
    const bool notification =
        key_.size() >= LanguageFileReader::LocalNotificationPrefix.size() &&
        AsciiCase::equal(std::string_view(key_).substr(0, LanguageFileReader::LocalNotificationPrefix.size()),
                         LanguageFileReader::LocalNotificationPrefix);
    store(notification ? EmojiTokens::swapOutEmojiInString(text) : std::move(text));
    return true;
  }
  bool null() override { return notText(); }
  bool boolean(bool) override { return notText(); }
  bool number_integer(number_integer_t) override { return notText(); }
  bool number_unsigned(number_unsigned_t) override { return notText(); }
  bool number_float(number_float_t, const string_t&) override { return notText(); }
  bool binary(binary_t&) override { return notText(); }
  bool start_object(std::size_t) override {
    // Warns before depth_ grows, while key_ still names the member holding the nested value.
    // Whatever is inside then sits at depth 2 or more and is skipped.
    if (depth_ == 1) notText();
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) rootIsObject_ = false;
    if (depth_ == 1) notText();
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    KDebug::LogError("[LanguageFileReader] Unreadable language file at byte " + std::to_string(position) + ": " +
                     error.what());
    return false;
  }

  bool rootIsObject() const { return rootIsObject_; }

 private:
  // Erases before inserting so that the later key's spelling wins along with its text: after
  // "Play" and then "PLAY" the table holds "PLAY", where a plain assignment would keep "Play".
  void store(std::string text) {
    const auto found = table_.find(key_);
    if (found != table_.end()) table_.erase(found);
    table_.emplace(key_, std::move(text));
  }
  bool notText() {
    if (depth_ == 0) rootIsObject_ = false;
    if (depth_ == 1) KDebug::LogWarning("[LanguageFileReader] The value of \"" + key_ + "\" is not text; left out");
    return true;
  }

  LanguageTable& table_;
  std::string key_;
  int depth_ = 0;
  bool rootIsObject_ = true;
};

}  // namespace

bool LanguageFileReader::readInto(std::string_view json, LanguageTable& table) {
  LanguageTable read;
  read.reserve(1024);
  TableFiller filler(read);
  if (!nlohmann::json::sax_parse(json, &filler) || !filler.rootIsObject()) {
    if (!filler.rootIsObject()) KDebug::LogError("[LanguageFileReader] A language file must be one JSON object");
    return false;
  }
  // Entries the file does not name stay in the caller's table, so a caller that wants this file
  // alone clears the table first, as loadLanguage does.
  for (auto& [key, text] : read) table.insert_or_assign(key, std::move(text));
  return true;
}

}  // namespace carom
