/*
 * Looks up a font file through fontconfig, with a configuration that is loaded and destroyed
 * within each call.
 */
#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace rg::ui {

std::string FindFontFile(const char* pattern) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string path;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted) {
    // FcFontMatch expects a pattern that has been through both substitutions, so they run first.
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
      // `file` points into `match`, so the path is copied before this frees it.
      FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return path;
}

}  // namespace rg::ui
