/*
 * Translates between lines of text and the driver's requests and replies. ParseDriverLine checks a
 * line's length and nesting, scans it once to replace oversized numbers and to note the id as
 * written, and only then hands it to the JSON parser. What is left after taking out "id" and "cmd"
 * becomes the command's arguments. FormatDriverReply puts the id's original text back into the
 * reply, so a caller gets its id back character for character.
 */
#include "app/DriverProtocol.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace rg {
namespace {

// Indexed by the value of DriverErrorType, so the order has to follow the enum, and a new error
// type needs its name at the same position.
constexpr std::array<std::string_view, 9> kErrorNames{
    "objectNotFound",  "componentNotFound", "fieldNotFound", "methodNotFound", "invalidPath",
    "invalidArgument", "timeout",           "notAvailable",  "notSaved",
};

// The deepest nesting of arrays and objects outside strings.
int NestingDepth(std::string_view text) {
  // Brackets inside strings do not count, and an escaped quote does not end a string: [{"a":"[["}]
  // has depth 2.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

bool StartsNumber(char c) {
  return c == '-' || (c >= '0' && c <= '9');
}

// Deliberately loose: "1-2" is taken as one token, passed on unchanged and refused by the parser.
// Letters such as the 'e' in "true" do no harm, since a token must begin with a digit or a minus.
bool InNumber(char c) {
  return StartsNumber(c) || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The largest double of the number's sign when the number is beyond a double's range.
std::optional<std::string> OverflowStandIn(std::string_view number) {
  // strtod needs a terminated string, which a view does not guarantee. Without the replacement the
  // parser would reject the whole line for one number such as 1e999; with it the line parses, and
  // the range check of the argument can answer.
  const std::string text(number);
  if (!std::isinf(std::strtod(text.c_str(), nullptr))) return std::nullopt;
  const std::string largest = Json(std::numeric_limits<double>::max()).dump();
  return number.starts_with('-') ? "-" + largest : largest;
}

// What is read from a line before the JSON parser sees it.
struct LineScan {
  std::string parseable;                   // the line, numbers beyond a double's range replaced
  // A view into the scanned line, so it must be copied before that line goes away.
  std::optional<std::string_view> idText;  // the top-level "id" member's value as written
};

// One pass over the text outside strings: it finds the number tokens and the members of the
// outermost object. Only a line the parser then accepts is used, so malformed text just gives
// something unused.
LineScan ScanLine(std::string_view line) {
  LineScan scan;
  scan.parseable.reserve(line.size());
  int depth = 0;
  bool inString = false, escaped = false, expectKey = false, idValue = false;
  std::size_t keyStart = 0, valueStart = 0;
  // Ends the value being read, and does nothing unless that value belongs to "id". For {"id": 7
  // ,"cmd":"x"} the value starts at the 7, the blank before the comma is trimmed, and "7" is kept.
  // If "id" occurs twice, the later text wins.
  auto endValue = [&](std::size_t end) {
    if (!idValue) return;
    while (end > valueStart && IsBlank(line[end - 1])) --end;
    scan.idText = line.substr(valueStart, end - valueStart);
    idValue = false;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inString) {
      scan.parseable += c;
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
        if (depth == 1 && expectKey) {
          const Json key = Json::parse(line.substr(keyStart, i + 1 - keyStart), nullptr, false);
          idValue = key.is_string() && key.get_ref<const std::string&>() == "id";
          expectKey = false;
        }
      }
      continue;
    }
    if (StartsNumber(c)) {
      std::size_t end = i;
      while (end < line.size() && InNumber(line[end])) ++end;
      const std::string_view number = line.substr(i, end - i);
      scan.parseable += OverflowStandIn(number).value_or(std::string(number));
      // Stops on the token's last character because the loop's own increment moves past it.
      i = end - 1;
      continue;
    }
    scan.parseable += c;
    if (c == '"') {
      inString = true;
      keyStart = i;
    } else if (c == '{' || c == '[') {
      // True only for the brace that opens the outermost object. A nested opening clears it, so
      // strings inside nested values are not taken for members.
      expectKey = ++depth == 1 && c == '{';
    } else if (c == '}' || c == ']') {
      // The last member has no comma after it, so the closing brace of the outermost object ends
      // its value.
      if (depth-- == 1) endValue(i);
    } else if (depth == 1 && c == ',') {
      endValue(i);
      expectKey = true;
    } else if (depth == 1 && c == ':') {
      valueStart = i + 1;
      while (valueStart < line.size() && IsBlank(line[valueStart])) ++valueStart;
    }
  }
  return scan;
}

ParsedDriverLine Refused(DriverId id, std::string message) {
  ParsedDriverLine parsed;
  parsed.id = std::move(id);
  parsed.error = {DriverErrorType::InvalidArgument, std::move(message)};
  return parsed;
}

}  // namespace

std::string_view DriverErrorName(DriverErrorType type) {
  return kErrorNames[static_cast<std::size_t>(type)];
}

DriverReply DriverReply::Ok(ReplyJson results) {
  DriverReply reply;
  reply.results = std::move(results);
  return reply;
}

DriverReply DriverReply::Fail(DriverErrorType type, std::string message) {
  return Fail(DriverError{type, std::move(message)});
}

DriverReply DriverReply::Fail(DriverError error) {
  DriverReply reply;
  reply.error = std::move(error);
  return reply;
}

ParsedDriverLine ParseDriverLine(std::string_view line) {
  if (line.size() > kMaxDriverLineBytes)
    return Refused(kNoDriverId,
                   "request longer than " + std::to_string(kMaxDriverLineBytes) + " bytes");
  // Checked before parsing, so that no deeply nested value is ever built. Exactly the maximum
  // depth is still accepted.
  if (NestingDepth(line) > kMaxDriverJsonDepth)
    return Refused(kNoDriverId,
                   "request nested deeper than " + std::to_string(kMaxDriverJsonDepth) + " levels");
  const LineScan scan = ScanLine(line);
  Json body = Json::parse(scan.parseable, nullptr, false);
  if (body.is_discarded()) return Refused(kNoDriverId, "request is not valid JSON");
  if (!body.is_object()) return Refused(kNoDriverId, "request is not a JSON object");
  // Refusals up to here carry no id, because the scan's result means nothing until the line is
  // known to be a JSON object. From here on the caller's id goes with the refusal.
  DriverId id = scan.idText && body.contains("id") ? DriverId(*scan.idText) : kNoDriverId;
  const auto cmd = body.find("cmd");
  if (cmd == body.end() || !cmd->is_string())
    return Refused(std::move(id), "request has no \"cmd\" text");
  ParsedDriverLine parsed;
  parsed.id = id;
  DriverRequest& request = parsed.request.emplace();
  request.id = std::move(id);
  // Copied out before the erasures below, which end the life of the element `cmd` points to.
  request.command = cmd->get<std::string>();
  body.erase("id");
  body.erase("cmd");
  request.arguments = std::move(body);
  return parsed;
}

std::string FormatDriverReply(const DriverId& id, const DriverReply& reply) {
  ReplyJson line;
  // Has to be the first member written: the end of this function cuts off a fixed prefix and
  // relies on this slot being at the front.
  line["id"] = nullptr;  // the id's own text goes in its place
  line["ok"] = !reply.error;
  if (reply.error) {
    line["error"] = {{"type", DriverErrorName(reply.error->type)},
                     {"message", reply.error->message}};
  } else if (reply.results.is_object()) {
    // Results share the top level with "id" and "ok", so a command must not use those names; an
    // "id" among them would overwrite the slot that is cut below.
    for (const auto& [key, value] : reply.results.items()) line[key] = value;
  }
  // Written without line breaks, so a reply stays on one line, and invalid UTF-8 is replaced
  // instead of throwing.
  std::string text = line.dump(-1, ' ', false, ReplyJson::error_handler_t::replace);
  static const std::string kIdSlot = R"({"id":null)";
  // With the id 7, {"id":null,"ok":true} loses its first 10 characters and becomes
  // {"id":7,"ok":true}. The id is inserted unquoted because its text is already JSON.
  return R"({"id":)" + id + text.substr(kIdSlot.size());
}

}  // namespace rg
