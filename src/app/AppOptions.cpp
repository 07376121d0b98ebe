/*
 * Turns the command line into an AppOptions record and holds the usage text. ParseAppOptions walks
 * the arguments once and looks each name up in two tables: flags that take no value, and options
 * whose handler checks and stores one. The first problem ends the walk with its message in
 * `error`, and the options read before it keep their values. The tables are the sole list of
 * accepted names, so a new option needs an entry there and a line in AppUsage.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace rg {
namespace {

// The whole text has to be a number: "12a" stops at 'a' and fails, and so do empty text, a leading
// '+' or blank, and a number too large for long.
bool ParseLong(const std::string& text, long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "540x960" splits at the first 'x' into 540 and 960. Both sides must lie in 64 to 8192, and width
// and height are written only once both pass, so a refused size leaves the defaults in place.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!ParseLong(text.substr(0, x), w) || !ParseLong(text.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

using Flag = std::function<void(AppOptions&)>;
using Valued = std::function<bool(AppOptions&, const std::string&)>;

const std::map<std::string, Flag>& Flags() {
  static const std::map<std::string, Flag> flags = {
      {"--headless", [](AppOptions& o) { o.headless = true; }},
      {"--fullscreen", [](AppOptions& o) { o.fullscreen = true; }},
      {"--autoplay", [](AppOptions& o) { o.autoplay = true; }},
      {"--driver", [](AppOptions& o) { o.driver = true; }},
      {"--help", [](AppOptions& o) { o.help = true; }},
      {"-h", [](AppOptions& o) { o.help = true; }},
  };
  return flags;
}

const std::map<std::string, Valued>& ValuedOptions() {
  // The path and address handlers use the comma operator: the text is stored first, and the result
  // then says whether it was non-empty. A handler that returns false makes the parser report a bad
  // value.
  static const std::map<std::string, Valued> options = {
      {"--window",
       [](AppOptions& o, const std::string& v) {
         return ParseSize(v, o.windowWidth, o.windowHeight);
       }},
      {"--data-dir", [](AppOptions& o, const std::string& v) { return o.dataDir = v, !v.empty(); }},
      {"--config",
       [](AppOptions& o, const std::string& v) { return o.configFile = v, !v.empty(); }},
      {"--config-url",
       [](AppOptions& o, const std::string& v) { return o.configUrl = v, !v.empty(); }},
      {"--settings",
       [](AppOptions& o, const std::string& v) { return o.settingsFile = v, !v.empty(); }},
      {"--screenshot",
       [](AppOptions& o, const std::string& v) { return o.screenshotFile = v, !v.empty(); }},
      {"--ads",
       [](AppOptions& o, const std::string& v) {
         if (v != "on" && v != "off") return false;
         // Without --ads the optional stays unset, which is distinct from "off".
         o.adsAvailable = v == "on";
         return true;
       }},
      {"--frames",
       [](AppOptions& o, const std::string& v) { return ParseLong(v, o.frames) && o.frames >= 0; }},
      {"--seed", [](AppOptions& o, const std::string& v) { return ParseLong(v, o.seed); }},
  };
  return options;
}

}  // namespace

ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    // Splits at the first '=', so a value may contain more of them: "--config-url=a?b=c" gives
    // "a?b=c". A name without the leading "--" is left whole.
    if (const auto eq = name.find('='); eq != std::string::npos && name.starts_with("--")) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // A flag given a value falls through to the valued options and is refused there:
    // "--headless=1" is an unknown option.
    if (auto flag = Flags().find(name); flag != Flags().end() && !value) {
      flag->second(parsed.options);
      continue;
    }
    auto option = ValuedOptions().find(name);
    if (option == ValuedOptions().end()) {
      parsed.error = "unknown option '" + arguments[i] + "'";
      return parsed;
    }
    if (!value) {
      if (i + 1 >= arguments.size()) {
        parsed.error = name + " needs a value";
        return parsed;
      }
      // Consumes the next argument as it stands, even with a leading dash, so "--seed -5" works.
      value = arguments[++i];
    }
    if (!option->second(parsed.options, *value)) {
      parsed.error = "bad value '" + *value + "' for " + name;
      return parsed;
    }
  }
  return parsed;
}

std::string AppUsage() {
  return "usage: rimguard [options]\n"
         "  --headless            run without a window (time advances by 1/60 s a frame)\n"
         "  --window WxH          window size in pixels (default 540x960)\n"
         "  --fullscreen          fill the screen\n"
         "  --data-dir DIR        where the saved progress and caches live\n"
         "  --config FILE         tuning values (JSON object) that override the remote ones\n"
         "  --config-url URL      where to fetch remote tuning values (https)\n"
         "  --settings FILE       service settings (JSON object: links, ad unit, collector)\n"
         "  --ads on|off          whether rewarded videos are available\n"
         "  --autoplay            let the computer defend\n"
         "  --driver              read automation commands (JSON lines) on standard input\n"
         "  --screenshot FILE     save the first frames' picture as PNG and quit\n"
         "  --frames N            stop after N frames\n"
         "  --seed N              seed for everything not seeded by the level\n";
}

}  // namespace rg
