#include "state/UrlParts.h"

#include <emscripten.h>

#include <cstdlib>

namespace rg {
namespace {

// "scheme host" from the browser's URL parser, the one its fetch will use; empty when the
// text is not an absolute URL with a host. Handed over in memory the caller frees.
EM_JS(char*, ParseWithBrowser, (const char* text, int length), {
  try {
    const url = new URL(UTF8ToString(text, length));
    if (!url.hostname) return 0;
    const answer = url.protocol.slice(0, -1) + " " + url.hostname;
    const size = lengthBytesUTF8(answer) + 1;
    const memory = _malloc(size);
    stringToUTF8(answer, memory, size);
    return memory;
  } catch (notAUrl) {
    return 0;
  }
});

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
  char* parsed = ParseWithBrowser(url.data(), static_cast<int>(url.size()));
  if (!parsed) return std::nullopt;
  const std::string text(parsed);
  std::free(parsed);
  const size_t space = text.find(' ');
  return UrlParts{text.substr(0, space), text.substr(space + 1)};
}

}  // namespace rg
