/*
 * Wraps a preference store with flags, lists and automatic saving. Plain setters write to the
 * store and then ask SaveUnlessBatched to save; flags and lists are encoded as an integer or a
 * text and take the same path through SetInt and SetString. Single list entries are changed by
 * reading, altering and rewriting the whole list. The count of open batches is the only state kept
 * besides the store reference, and it decides whether a change is saved now or when the last batch
 * closes.
 */
#include "state/ProgressStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "state/ListRecords.h"

namespace rg {

void ProgressStore::SetInt(std::string_view key, std::int32_t value) {
  store_.SetInt(key, value);
  SaveUnlessBatched();
}

void ProgressStore::SetFloat(std::string_view key, float value) {
  store_.SetFloat(key, value);
  SaveUnlessBatched();
}

void ProgressStore::SetString(std::string_view key, std::string value) {
  store_.SetString(key, std::move(value));
  SaveUnlessBatched();
}

void ProgressStore::DeleteKey(std::string_view key) {
  store_.DeleteKey(key);
  SaveUnlessBatched();
}

// The default covers only an absent key. A key that holds 2, or a value of another kind, reads as
// false even when defaultValue is true.
bool ProgressStore::GetFlag(std::string_view key, bool defaultValue) const {
  return store_.HasKey(key) ? store_.GetInt(key) == 1 : defaultValue;
}

void ProgressStore::SetFlag(std::string_view key, bool value) {
  SetInt(key, value ? 1 : 0);
}

std::vector<bool> ProgressStore::GetFlagList(std::string_view key) const {
  // Absence is normal and returns before decoding, so the decoder is not handed the empty text
  // that an absent key reads as.
  if (!store_.HasKey(key)) return {};
  return DecodeFlagList(key, store_.GetString(key));
}

void ProgressStore::SetFlagList(std::string_view key, const std::vector<bool>& flags) {
  if (flags.size() > static_cast<std::size_t>(kMaxFlagListSize)) {
    Log::Error("Flag list for " + std::string(key) +
               " not written: " + std::to_string(flags.size()) + " entries, at most " +
               std::to_string(kMaxFlagListSize) + " can be stored");
    return;
  }
  SetString(key, EncodeFlagList(flags));
}

std::vector<std::int32_t> ProgressStore::GetNumberList(std::string_view key) const {
  if (!store_.HasKey(key)) return {};
  return DecodeNumberList(key, store_.GetString(key));
}

void ProgressStore::SetNumberList(std::string_view key, const std::vector<std::int32_t>& numbers) {
  SetString(key, EncodeNumberList(numbers));
}

namespace {

template <typename List>
typename List::value_type EntryAt(const List& list, int index) {
  // The sign is tested before the cast, which would turn -1 into a huge position.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

// The index must not be negative; callers check it with IsWritableIndex first. Writing index 4
// into a list of 2 grows it to 5, with entries 2 and 3 false or 0.
template <typename List>
void PutEntry(List& list, int index, typename List::value_type value) {
  auto position = static_cast<std::size_t>(index);
  if (position >= list.size()) list.resize(position + 1);
  list[position] = value;
}

// Lists hold at most kMaxFlagListSize entries, so a wild index (a damaged counter) is refused
// before it can become a huge list.
bool IsWritableIndex(std::string_view key, int index) {
  if (index >= 0 && index < kMaxFlagListSize) return true;
  Log::Error("Entry " + std::to_string(index) + " of " + std::string(key) +
             " not written: out of range");
  return false;
}

}  // namespace

bool ProgressStore::GetFlagAt(std::string_view key, int index) const {
  return EntryAt(GetFlagList(key), index);
}

void ProgressStore::SetFlagAt(std::string_view key, int index, bool value) {
  // Checked before the list is read, so a refused index leaves the record untouched and causes no
  // save.
  if (!IsWritableIndex(key, index)) return;
  std::vector<bool> flags = GetFlagList(key);
  PutEntry(flags, index, value);
  SetFlagList(key, flags);
}

std::int32_t ProgressStore::GetNumberAt(std::string_view key, int index) const {
  return EntryAt(GetNumberList(key), index);
}

void ProgressStore::SetNumberAt(std::string_view key, int index, std::int32_t value) {
  if (!IsWritableIndex(key, index)) return;
  std::vector<std::int32_t> numbers = GetNumberList(key);
  PutEntry(numbers, index, value);
  SetNumberList(key, numbers);
}

// A count rather than a switch lets batches nest. The store must outlive the batch, which keeps a
// reference to it.
ProgressStore::SaveBatch::SaveBatch(ProgressStore& progress) : progress_(progress) {
  ++progress_.openBatches_;
}

ProgressStore::SaveBatch::~SaveBatch() {
  // The count drops before the save is tried, or the outermost batch would still see itself as
  // open. With two nested batches the inner one leaves 1 and saves nothing, the outer one leaves 0
  // and saves, even if nothing changed.
  --progress_.openBatches_;
  progress_.SaveUnlessBatched();
}

void ProgressStore::SaveUnlessBatched() {
  if (openBatches_ == 0) store_.Save();
}

}  // namespace rg
