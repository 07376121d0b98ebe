#pragma once

#include <string>
#include <string_view>

namespace rg {

// A URL as it may be shown in a log line, a reply or an event: scheme, host, port and path only.
// The user name, password, query and fragment can hold credentials or tokens, so they are left
// out; so is anything that is not printable ASCII. Text with no "scheme://" shows as a note.
std::string UrlForLog(std::string_view url);

}  // namespace rg
