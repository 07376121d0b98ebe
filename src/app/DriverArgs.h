#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DriverProtocol.h"
#include "app/ObjectPath.h"
#include "engine/core/Math.h"

namespace rg {

// Reads a request's arguments with their types and bounds. The first problem is kept as the
// request's error and later reads give their fallbacks, so a command reads everything it needs
// and then checks error() once.
class DriverArgs {
 public:
  // Texts (keys, names, files) longer than this are refused.
  static constexpr std::size_t kMaxTextBytes = 4096;
  // Pointer coordinates beyond this many pixels are refused.
  static constexpr double kMaxCoordinate = 100'000;

  explicit DriverArgs(const Json& arguments) : arguments_(arguments) {}

  // Refuses any argument not named here (a misspelt argument would otherwise be ignored).
  void AllowOnly(const std::vector<std::string_view>& names);

  bool Has(std::string_view name) const { return arguments_.contains(name); }
  // The argument as given; none when it is missing, which is an error unless it is optional.
  const Json* Value(std::string_view name, bool optional = false);
  std::string Text(std::string_view name);
  int Int(std::string_view name, int min, int max, std::optional<int> fallback = {});
  double Number(std::string_view name, double min, double max, std::optional<double> fallback = {});
  bool Bool(std::string_view name, std::optional<bool> fallback = {});
  // [x, y] in window pixels.
  Vec2 Point(std::string_view name);
  std::vector<bool> Flags(std::string_view name, std::size_t maxCount);
  // A path as text or as a reference {"ref": path}; an unusable path is an invalidPath error.
  std::optional<ObjectPath> Path(std::string_view name = "path");

  const std::optional<DriverError>& error() const { return error_; }
  // The reply that refuses the request for its first problem (call only after one).
  DriverReply Failure() const { return DriverReply::Fail(*error_); }

 private:
  void Fail(DriverErrorType type, std::string message);

  const Json& arguments_;
  std::optional<DriverError> error_;
};

}  // namespace rg
