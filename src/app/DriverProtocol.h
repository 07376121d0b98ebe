#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace rg {

using Json = nlohmann::json;
// Replies keep their members in the order a command writes them.
using ReplyJson = nlohmann::ordered_json;

// The automation driver's wire format: one JSON object per line each way (docs/driver.md).

// Longer request lines are refused whole; nothing a script needs comes near it.
inline constexpr std::size_t kMaxDriverLineBytes = 1024 * 1024;
// Deeper nesting is refused before parsing, so no reply ever recurses that deep.
inline constexpr int kMaxDriverJsonDepth = 64;

enum class DriverErrorType {
  ObjectNotFound,
  ComponentNotFound,
  FieldNotFound,
  MethodNotFound,
  InvalidPath,
  InvalidArgument,
  Timeout,
  NotAvailable,
  NotSaved,
};

// "objectNotFound", "componentNotFound", ... as the replies spell them.
std::string_view DriverErrorName(DriverErrorType type);

struct DriverError {
  DriverErrorType type = DriverErrorType::InvalidArgument;
  std::string message;
};

// What a command answers: its results (members of the reply object) or an error.
struct DriverReply {
  ReplyJson results = ReplyJson::object();
  std::optional<DriverError> error;

  static DriverReply Ok(ReplyJson results = ReplyJson::object());
  static DriverReply Fail(DriverErrorType type, std::string message);
  static DriverReply Fail(DriverError error);
};

// A request's id as the JSON text it was sent as ("null" when it had none): it comes back
// byte for byte, so no number in it is rounded (99999999999999999999 stays as it is).
using DriverId = std::string;
inline const DriverId kNoDriverId = "null";

struct DriverRequest {
  DriverId id = kNoDriverId;
  std::string command;
  Json arguments = Json::object();  // every member but "id" and "cmd"
};

// A request line read: the request, or the error to answer with the id that could be read.
struct ParsedDriverLine {
  std::optional<DriverRequest> request;
  DriverId id = kNoDriverId;
  DriverError error;
};

// A number too large for a double (a 400-digit integer) is read as the largest double of its
// sign, so that the line is still answered and the argument refused by its range.
ParsedDriverLine ParseDriverLine(std::string_view line);

// The reply line (without its newline): {"id": ..., "ok": true, ...} or
// {"id": ..., "ok": false, "error": {"type": ..., "message": ...}}. Text that is not valid
// UTF-8 (an object name, a saved string) is replaced, so the line is always valid JSON.
std::string FormatDriverReply(const DriverId& id, const DriverReply& reply);

}  // namespace rg
