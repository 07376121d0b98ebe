#include "app/DriverArgs.h"

#include <algorithm>
#include <cmath>

namespace rg {
namespace {

std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

std::string Range(double min, double max) {
  auto text = [](double v) {
    Json number = v == std::trunc(v) ? Json(static_cast<long long>(v)) : Json(v);
    return number.dump();
  };
  return text(min) + " to " + text(max);
}

}  // namespace

void DriverArgs::Fail(DriverErrorType type, std::string message) {
  // Later problems are dropped, so the order of the reads decides which one the reply names.
  if (!error_) error_ = DriverError{type, std::move(message)};
}

void DriverArgs::AllowOnly(const std::vector<std::string_view>& names) {
  for (const auto& [key, value] : arguments_.items())
    if (std::find(names.begin(), names.end(), key) == names.end())
      Fail(DriverErrorType::InvalidArgument, "unknown argument " + Quoted(key));
}

// The pointer leads into the request's own JSON. A key present with the value null counts as
// given, so the typed readers refuse it even when they have a fallback.
const Json* DriverArgs::Value(std::string_view name, bool optional) {
  const auto it = arguments_.find(name);
  if (it != arguments_.end()) return &*it;
  if (!optional) Fail(DriverErrorType::InvalidArgument, "missing argument " + Quoted(name));
  return nullptr;
}

std::string DriverArgs::Text(std::string_view name) {
  const Json* value = Value(name, false);
  if (!value) return {};
  if (!value->is_string()) {
    Fail(DriverErrorType::InvalidArgument, Quoted(name) + " must be text");
    return {};
  }
  const auto& text = value->get_ref<const std::string&>();
  // The limit counts bytes, not characters, so non-ASCII text reaches it sooner.
  if (text.empty() || text.size() > kMaxTextBytes) {
    Fail(DriverErrorType::InvalidArgument,
         Quoted(name) + " must have 1 to " + std::to_string(kMaxTextBytes) + " bytes");
    return {};
  }
  return text;
}

double DriverArgs::Number(std::string_view name, double min, double max,
                          std::optional<double> fallback) {
  const Json* value = Value(name, fallback.has_value());
  if (!value) return fallback.value_or(min);
  // Anything but a number becomes NAN, which fails both comparisons below, so one branch refuses
  // wrong types and wrong ranges. Testing for "below min or above max" instead would let NAN
  // through.
  const double number = value->is_number() ? value->get<double>() : NAN;
  if (!(number >= min && number <= max)) {
    Fail(DriverErrorType::InvalidArgument,
         Quoted(name) + " must be a number from " + Range(min, max));
    return fallback.value_or(min);
  }
  return number;
}

int DriverArgs::Int(std::string_view name, int min, int max, std::optional<int> fallback) {
  const Json* value = Value(name, fallback.has_value());
  if (!value) return fallback.value_or(min);
  const double number = value->is_number() ? value->get<double>() : NAN;
  // Reading as a double accepts 5.0 as 5 and refuses 2.5. The range check comes before the cast,
  // so the result fits an int.
  if (!(number >= min && number <= max) || number != std::trunc(number)) {
    Fail(DriverErrorType::InvalidArgument,
         Quoted(name) + " must be a whole number from " + Range(min, max));
    return fallback.value_or(min);
  }
  return static_cast<int>(number);
}

bool DriverArgs::Bool(std::string_view name, std::optional<bool> fallback) {
  const Json* value = Value(name, fallback.has_value());
  if (!value) return fallback.value_or(false);
  if (!value->is_boolean()) {
    Fail(DriverErrorType::InvalidArgument, Quoted(name) + " must be true or false");
    return fallback.value_or(false);
  }
  return value->get<bool>();
}

Vec2 DriverArgs::Point(std::string_view name) {
  const Json* value = Value(name, false);
  if (!value) return Vec2(0);
  auto coordinate = [](const Json& c) {
    const double v = c.is_number() ? c.get<double>() : NAN;
    return std::fabs(v) <= kMaxCoordinate;
  };
  // The array type and size are tested first because the element accesses after them rely on both.
  if (!value->is_array() || value->size() != 2 || !coordinate((*value)[0]) ||
      !coordinate((*value)[1])) {
    Fail(DriverErrorType::InvalidArgument, Quoted(name) + " must be [x, y] with coordinates from " +
                                               Range(-kMaxCoordinate, kMaxCoordinate));
    return Vec2(0);
  }
  return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

std::vector<bool> DriverArgs::Flags(std::string_view name, std::size_t maxCount) {
  const Json* value = Value(name, false);
  if (!value) return {};
  // An empty list passes and gives an empty result, just as a failed read does; only error() tells
  // them apart.
  const bool usable =
      value->is_array() && value->size() <= maxCount &&
      std::all_of(value->begin(), value->end(), [](const Json& flag) { return flag.is_boolean(); });
  if (!usable) {
    Fail(DriverErrorType::InvalidArgument, Quoted(name) + " must be a list of at most " +
                                               std::to_string(maxCount) + " true/false values");
    return {};
  }
  return value->get<std::vector<bool>>();
}

std::optional<ObjectPath> DriverArgs::Path(std::string_view name) {
  const Json* value = Value(name, false);
  if (!value) return std::nullopt;
  const Json* text = value;
  // Other members beside "ref" are ignored. A missing argument is reported as invalidArgument by
  // Value(), an unusable one as invalidPath here.
  if (value->is_object() && value->contains("ref")) text = &(*value)["ref"];
  if (!text->is_string()) {
    Fail(DriverErrorType::InvalidPath, Quoted(name) + " must be a path or {\"ref\": path}");
    return std::nullopt;
  }
  std::string reason;
  auto path = ObjectPath::Parse(text->get_ref<const std::string&>(), &reason);
  if (!path) Fail(DriverErrorType::InvalidPath, reason);
  return path;
}

}  // namespace rg
