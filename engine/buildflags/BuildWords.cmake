# The build's own settings as flag words ("-name" then its value words), compiled into the engine so
# the game reads them as configuration keys from its first frame.
set(CAROM_MARKETPLACE "google" CACHE STRING "Target store the build links to")
option(CAROM_VERBOSE_LOGGING "Log everything from start-up" OFF)
set(CAROM_BUNDLE_VERSION "1.0.0" CACHE STRING "App version shown to players")
set(CAROM_BUILD_NUMBER "1" CACHE STRING "Build number compared with the configured minimum")
set(CAROM_EXTRA_BUILD_WORDS "" CACHE STRING "Further flag words, separated by ;")

set(carom_words
  -marketplaceForLinking ${CAROM_MARKETPLACE}
  -bundleversion ${CAROM_BUNDLE_VERSION}
  -buildNumber ${CAROM_BUILD_NUMBER})
# Without the switch the log stays at its silent start: no word, no "Setting No Logging." line.
if(CAROM_VERBOSE_LOGGING)
  list(APPEND carom_words -verboselogging yes)
endif()
list(APPEND carom_words ${CAROM_EXTRA_BUILD_WORDS})
list(TRANSFORM carom_words PREPEND "R\"carom_word(")
list(TRANSFORM carom_words APPEND ")carom_word\"")
list(JOIN carom_words ",\n    " CAROM_BUILD_WORDS_INIT)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildWords.h.in ${CMAKE_BINARY_DIR}/generated/engine/buildflags/BuildWords.h @ONLY)
target_include_directories(engine PUBLIC ${CMAKE_BINARY_DIR}/generated)
