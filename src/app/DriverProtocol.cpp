/*
 * Turns request lines into requests and replies into lines. Parsing checks the size, then the
 * nesting, then the JSON, then its shape, and stops at the first failure with an invalidArgument
 * error in place of a request. Formatting merges the id, the outcome and the results or error into
 * a single line.
 */
#include "app/DriverProtocol.h"

#include <array>
#include <utility>

namespace rg {
namespace {

// Indexed by the value of DriverErrorType, so the order must follow the enum, and a new enumerator
// needs its name at the same position.
constexpr std::array<std::string_view, 8> kErrorNames{
    "objectNotFound", "componentNotFound", "fieldNotFound", "methodNotFound",
    "invalidPath",    "invalidArgument",   "timeout",       "notAvailable",
};

// The deepest nesting of arrays and objects outside strings.
int NestingDepth(std::string_view text) {
  // Counts brackets in one pass without parsing. In {"a":["["]} the brace and the outer bracket
  // count and the quoted one does not, so the depth is 2.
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

// Leaves request empty, which is how a caller tells a refusal from a parsed line.
ParsedDriverLine Refused(Json id, std::string message) {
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
    return Refused(nullptr,
                   "request longer than " + std::to_string(kMaxDriverLineBytes) + " bytes");
  if (NestingDepth(line) > kMaxDriverJsonDepth)
    return Refused(nullptr,
                   "request nested deeper than " + std::to_string(kMaxDriverJsonDepth) + " levels");
  // The false turns exceptions off: malformed text yields a discarded value, tested on the next
  // line.
  Json body = Json::parse(line, nullptr, false);
  if (body.is_discarded()) return Refused(nullptr, "request is not valid JSON");
  if (!body.is_object()) return Refused(nullptr, "request is not a JSON object");
  // Read before "cmd" is checked, so that a refusal over the command still carries the request's
  // id. A missing id becomes null.
  Json id = body.contains("id") ? body["id"] : Json();
  const auto cmd = body.find("cmd");
  if (cmd == body.end() || !cmd->is_string())
    return Refused(std::move(id), "request has no \"cmd\" text");
  ParsedDriverLine parsed;
  parsed.id = id;
  DriverRequest& request = parsed.request.emplace();
  request.id = std::move(id);
  // Copied out before the erasures below, since cmd points into body.
  request.command = cmd->get<std::string>();
  body.erase("id");
  body.erase("cmd");
  request.arguments = std::move(body);
  return parsed;
}

std::string FormatDriverReply(const Json& id, const DriverReply& reply) {
  ReplyJson line;
  line["id"] = id;
  line["ok"] = !reply.error;
  if (reply.error) {
    line["error"] = {{"type", DriverErrorName(reply.error->type)},
                     {"message", reply.error->message}};
  } else if (reply.results.is_object()) {
    // Results sit at the top level beside "id" and "ok", so a command must not use those two names
    // for its own results.
    for (const auto& [key, value] : reply.results.items()) line[key] = value;
  }
  // An indent of -1 writes everything on one line, and line breaks inside strings are escaped, as
  // a format of one reply per line requires.
  return line.dump(-1, ' ', false, ReplyJson::error_handler_t::replace);
}

}  // namespace rg
