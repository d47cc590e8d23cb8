/*
 * Calls completion at once, whether or not there is a library to start.
 */
#include "ui/sprites/SvgLibraryBooter.h"

#include "ui/sprites/SvgLibrary.h"

namespace carom {

void SvgLibraryBooter::bootstrap(BootCompletion completion) {
  if (SvgLibrary* library = SvgLibrary::instance()) library->bootstrap();
  completion();
}

}  // namespace carom
