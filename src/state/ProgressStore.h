#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/PreferenceStore.h"

namespace rg {

// The game's view of the preference store: plain values, flags and the two list records. Every
// change is saved at once, unless a SaveBatch is open; reads never fail (absent or unusable
// values read as 0, 0.0f, "", false or an empty list, a damaged list record with an error logged).
class ProgressStore {
 public:
  explicit ProgressStore(PreferenceStore& store) : store_(store) {}

  std::int32_t GetInt(std::string_view key) const { return store_.GetInt(key); }
  void SetInt(std::string_view key, std::int32_t value);
  float GetFloat(std::string_view key) const { return store_.GetFloat(key); }
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key) const { return store_.GetString(key); }
  void SetString(std::string_view key, std::string value);
  bool HasKey(std::string_view key) const { return store_.HasKey(key); }
  void DeleteKey(std::string_view key);
  void Save() { store_.Save(); }
  bool WaitUntilSaved(std::chrono::milliseconds timeout) { return store_.WaitUntilSaved(timeout); }

  // Stored as 1 or 0; true exactly when the stored integer is 1.
  bool GetFlag(std::string_view key, bool defaultValue) const;
  void SetFlag(std::string_view key, bool value);

  std::vector<bool> GetFlagList(std::string_view key) const;
  // A list longer than kMaxFlagListSize could not be read back: it is refused with an error and
  // the stored list is kept.
  void SetFlagList(std::string_view key, const std::vector<bool>& flags);
  std::vector<std::int32_t> GetNumberList(std::string_view key) const;
  void SetNumberList(std::string_view key, const std::vector<std::int32_t>& numbers);

  // Single entries that never index past the end: an entry beyond the list reads as false or 0,
  // and writing it first grows the list with false or 0. An index that is negative or not below
  // kMaxFlagListSize writes nothing and logs an error.
  bool GetFlagAt(std::string_view key, int index) const;
  void SetFlagAt(std::string_view key, int index, bool value);
  std::int32_t GetNumberAt(std::string_view key, int index) const;
  void SetNumberAt(std::string_view key, int index, std::int32_t value);

  // Holds back the saves of the changes made while it lives; the outermost batch saves once
  // when it ends. Readers see every change at once either way.
  class SaveBatch {
   public:
    explicit SaveBatch(ProgressStore& progress);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    ProgressStore& progress_;
  };

 private:
  void SaveUnlessBatched();

  PreferenceStore& store_;
  int openBatches_ = 0;
};

}  // namespace rg
