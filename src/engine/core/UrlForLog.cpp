#include "engine/core/UrlForLog.h"

namespace rg {
namespace {

// Longer paths are cut: a log line needs the start of one, not a megabyte of it.
constexpr std::size_t kMaxShownBytes = 200;

bool IsPrintableAscii(char c) {
  return c > ' ' && c < 0x7f;
}

}  // namespace

std::string UrlForLog(std::string_view url) {
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return "(not a URL)";
  const std::string_view scheme = url.substr(0, schemeEnd);
  std::string_view rest = url.substr(schemeEnd + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string_view authority = rest.substr(0, rest.find('/'));
  const std::string_view path = rest.substr(authority.size());
  // The user information ends at the authority's last '@' (a password may hold one).
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);

  std::string shown;
  for (std::string_view part : {scheme, std::string_view("://"), authority, path}) {
    for (char c : part) shown += IsPrintableAscii(c) ? c : '?';
  }
  if (shown.size() > kMaxShownBytes) shown = shown.substr(0, kMaxShownBytes) + "...";
  return shown;
}

}  // namespace rg
