#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {

class Object;
class Component;
using Json = nlohmann::json;

// Collects a component's fields (by the names of the game's data model) and
// the operations it offers to scripts. The automation driver reads this.
class Inspector {
 public:
  using Method = std::function<Json(const Json& args)>;

  void Field(std::string_view name, bool value) { fields_[std::string(name)] = value; }
  void Field(std::string_view name, int value) { fields_[std::string(name)] = value; }
  void Field(std::string_view name, float value) { fields_[std::string(name)] = value; }
  void Field(std::string_view name, double value) { fields_[std::string(name)] = value; }
  void Field(std::string_view name, const char* value) { fields_[std::string(name)] = value; }
  void Field(std::string_view name, const std::string& value) {
    fields_[std::string(name)] = value;
  }
  void Field(std::string_view name, Vec2 v) { fields_[std::string(name)] = {v.x, v.y}; }
  void Field(std::string_view name, Vec3 v) { fields_[std::string(name)] = {v.x, v.y, v.z}; }
  void Field(std::string_view name, const Object* object);
  void Field(std::string_view name, const Component* component);
  template <class T>
  void Field(std::string_view name, const Ref<T>& ref) {
    Field(name, ref.get());
  }
  template <class T>
  void Field(std::string_view name, const std::vector<T>& values) {
    Inspector items;
    Json list = Json::array();
    for (const auto& v : values) {
      items.Field("item", v);
      list.push_back(items.fields_["item"]);
    }
    fields_[std::string(name)] = std::move(list);
  }
  void Field(std::string_view name, const std::vector<bool>& values) {
    fields_[std::string(name)] = Json(values);
  }

  void Operation(std::string_view name, Method method) {
    methods_[std::string(name)] = std::move(method);
  }
  // An operation without arguments or result.
  void Operation(std::string_view name, std::function<void()> action) {
    methods_[std::string(name)] = [action = std::move(action)](const Json&) {
      action();
      return Json();
    };
  }

  const Json& fields() const { return fields_; }
  const std::map<std::string, Method>& methods() const { return methods_; }

 private:
  Json fields_ = Json::object();
  std::map<std::string, Method> methods_;
};

// The path of an object from its scene root, names joined by "/"; a name an
// earlier sibling shares is written "#k" (its child index).
std::string PathOf(const Object& object);

}  // namespace rg
