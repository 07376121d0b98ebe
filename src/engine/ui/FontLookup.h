#pragma once

#include <string>

namespace rg::ui {

// The file of the installed font that best matches a fontconfig pattern such as
// "DejaVu Sans:bold"; empty when there is none.
std::string FindFontFile(const char* pattern);

}  // namespace rg::ui
