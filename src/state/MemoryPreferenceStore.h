#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "state/PreferenceStore.h"

namespace rg {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// A preference store that lives in memory only: the tests' store, and the value cache behind
// the file-backed store. Save does nothing.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Values = std::map<std::string, PreferenceValue, std::less<>>;

  std::int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  float GetFloat(std::string_view key) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void Save() override {}

  // The stored value, or nullptr when the key is absent.
  const PreferenceValue* Find(std::string_view key) const;
  void Put(std::string_view key, PreferenceValue value);
  const Values& values() const { return values_; }

 private:
  template <typename T>
  T Read(std::string_view key) const;

  Values values_;
};

}  // namespace rg
