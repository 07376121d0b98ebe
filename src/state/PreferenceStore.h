#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace rg {

// The engine's key-value preference store: 32-bit integers, 32-bit floats and texts under text
// keys. A key holds one kind of value at a time; reading an absent key, or a key that holds
// another kind, yields 0, 0.0f or "". Changes are visible to reads at once and reach the disk
// at the next Save. No operation throws: a store that cannot reach its disk logs it and keeps
// working from memory. Main thread only.
//
// A store backed by a file keeps a save the disk refused for the moment (a lock held by another
// process, say) and retries it in the background; WaitUntilSaved tells a caller that must know
// whether its changes reached the disk.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void Save() = 0;
  // Waits up to `timeout` for every saved change to be on disk; false when one is still not.
  // A store with no file has nothing to wait for.
  virtual bool WaitUntilSaved(std::chrono::milliseconds /*timeout*/) { return true; }
};

}  // namespace rg
