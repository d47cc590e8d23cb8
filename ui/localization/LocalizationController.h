#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/boot/BootCompletion.h"
#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/localization/EmojiTokens.h"
#include "ui/localization/Language.h"
#include "ui/localization/LanguageTable.h"
#include "ui/localization/LocalizationLibrary.h"

namespace carom {

class Command;

// Every text the player reads, by key, in the current language: the table of that language, the
// fonts per language, the supported languages and the patches configuration lines put on top of the
// shipped files. The library (files and fonts) arrives from its bundle after the boot's first pass;
// until then every lookup misses. Texts are held in reading order; the text layout puts
// right-to-left lines in display order. Main thread only.
class LocalizationController : public SingletonComponent<LocalizationController> {
 public:
  static constexpr const char* CurrentLanguageKey = "KULDRA_PLAYER_LANGUAGE";
  static constexpr const char* PreviousLanguageKey = "KULDRA_PREV_LANGUAGE";
  static constexpr const char* kLibraryLoadComplete = "LocalizationLibraryLoadComplete";
  static constexpr const char* kLanguageDidUpdate = "LanguageDidUpdateNotification";
  // Most seconds of game time the boot's second pass waits for the library.
  static constexpr float kLibraryWaitSeconds = 2.0f;

  AssetProxy localizationLibraryTemplate{"localization-library", "localization library"};
  bool unfoundReturnsKey = true;
  bool unfoundLogsError = true;
  Language currentLanguage = Language::English;
  // At least one entry; extended by "addLanguageSupport".
  std::vector<Language> supportedLanguages{Language::English};
  LanguageTable currentLanguageDictionary;
  LocalizedLanguageDirection fontDirection = LocalizedLanguageDirection::LeftToRight;
  // The text size glyph precaching prepares the current language's texts at.
  int precacheFontSize = 40;
  // Precaching lays out at most this many code points of a text: enough for its glyphs, and a
  // huge text costs no more than a short one.
  static constexpr std::size_t kPrecacheCodePoints = 512;
  // The part of a text precaching lays out: its first kPrecacheCodePoints code points.
  static std::string_view precachedPart(std::string_view text);

  // Reports a language the player chose (the analytics controller installs itself here).
  using LanguageReporter = std::function<void(std::string_view memberName)>;
  static void setLanguageReporter(LanguageReporter reporter);

  // The text of `key` in the current language after the standard replacements. A missing key is
  // reported once per process and answers its lower-cased self (none when unfoundReturnsKey is
  // off); a null key answers "NULL KEY". Any key works before the library arrives (it misses).
  static std::optional<std::string> stringForKey(std::optional<std::string_view> key);
  // The raw text of `key` in another language (file and patches, no replacements); parses that
  // language's file on every call.
  static std::optional<std::string> stringForKeyInLanguage(std::string_view key, Language language);
  std::optional<std::string> stringInLanguage(std::string_view key, Language language);
  // The current language's font, else the library's fallback font; none before the library arrives.
  static std::optional<std::string> currentFont();
  std::optional<std::string> currentLanguageFont() const;
  static LocalizedLanguageDirection layoutDirection();
  static std::string_view languageCodeForSystemLanguage(Language language) {
    return Languages::languageCodeForSystemLanguage(language);
  }
  static std::string swapOutEmojiInString(std::string_view text) { return EmojiTokens::swapOutEmojiInString(text); }
  // The replacements of the current language (StandardReplacements).
  static std::string standardReplacements(std::string text);

  void setLanguage(Language language, bool setByUser);
  void userRequestLanguageChange(Language language) { setLanguage(language, true); }
  std::vector<Language> getDebugLanguages() const { return {}; }
  Language getSupportedSystemLanguage() const;
  void loadSystemLanguage();
  bool keyExists(std::string_view key) const { return currentLanguageDictionary.contains(key); }
  bool isCurrentLanguage(Language language) const { return language == currentLanguage; }
  bool isCurrentLanguageChinese() const;
  bool languageIsSupported(Language language) const;
  bool languageHasBeenSet() const { return languageHasBeenSet_; }
  const LocalizationLibrary* localizationLibrary() const { return library_.get(); }
  // Lower-cased keys reported missing so far in this process.
  static const std::vector<std::string>& unfoundKeys();

  // The boot's two passes (through LocalizationBooter).
  void bootstrap(BootCompletion completion);
  void bootstrapDidComplete(BootCompletion completion);
  // Takes a library built elsewhere (the bundle's arrival, or a test's own content): fonts, the
  // system language, the "languagePatches" block, glyph precaching, then the load notification.
  void useLibrary(LocalizationLibrary* library);

  // The configuration commands.
  void defineLanguagePatch(Command& command);
  void addLanguageSupport(Command& command);

 protected:
  void onDestroy() override;

 private:
  void loadLibrary();
  void loadLanguage(Language language, LanguageTable& table);
  void startPrecaching();
  void stopPrecaching();
  Routine precacheGlyphs();
  Routine waitForLibrary(BootCompletion completion);
  const std::string* fontFor(Language language) const;

  Ref<LocalizationLibrary> library_;
  std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual> fontMap_;
  std::unordered_map<std::string, std::unordered_map<Language, std::string>, AsciiCaseHash, AsciiCaseEqual>
      languagePatches_;
  bool languageHasBeenSet_ = false;
  std::optional<RoutineHandle> precacheRoutine_;
};

}  // namespace carom
