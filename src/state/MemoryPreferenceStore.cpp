/*
 * Keeps typed preference values in an ordered map that is searched by string_view, without
 * building a temporary string. The typed getters go through Read and the typed setters through
 * Put, so both sides meet in one map entry per key. Setting a key to another kind replaces the old
 * value, after which the getter of the former kind yields its default.
 */
#include "state/MemoryPreferenceStore.h"

#include <utility>

namespace rg {

template <typename T>
T MemoryPreferenceStore::Read(std::string_view key) const {
  const PreferenceValue* value = Find(key);
  if (value == nullptr) return T{};
  // Nothing is converted between kinds: an integer 7 read through GetFloat gives 0.0f, not 7.0f.
  const T* typed = std::get_if<T>(value);
  return typed != nullptr ? *typed : T{};
}

std::int32_t MemoryPreferenceStore::GetInt(std::string_view key) const {
  return Read<std::int32_t>(key);
}

void MemoryPreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  Put(key, value);
}

float MemoryPreferenceStore::GetFloat(std::string_view key) const {
  return Read<float>(key);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key) const {
  return Read<std::string>(key);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string value) {
  Put(key, std::move(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

const PreferenceValue* MemoryPreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() ? &it->second : nullptr;
}

void MemoryPreferenceStore::Put(std::string_view key, PreferenceValue value) {
  // The owning key string is built only for a new key; an overwrite keeps the stored one.
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace rg
