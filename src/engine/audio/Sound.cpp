/*
 * Holds one process-wide list of sounds and synthesizes their clips on the first Clips() call,
 * sharing that result afterwards.
 */
#include "engine/audio/Sound.h"

#include <utility>

namespace rg {
namespace {

struct Registered {
  std::vector<SoundList::Entry> entries;
  std::shared_ptr<const std::vector<SoundClip>> clips;
};

Registered& List() {
  static Registered list;
  return list;
}

}  // namespace

void SoundList::Register(std::vector<Entry> sounds) {
  // Clearing the clips makes the next Clips() synthesize the new list; holders of the old pointer
  // keep the old clips.
  List() = {std::move(sounds), nullptr};
}

int SoundList::count() {
  return static_cast<int>(List().entries.size());
}

std::string_view SoundList::Name(SoundKey sound) {
  const auto& entries = List().entries;
  const auto index = static_cast<size_t>(sound.index());
  return index < entries.size() ? std::string_view(entries[index].name) : "Unknown";
}

std::shared_ptr<const std::vector<SoundClip>> SoundList::Clips() {
  Registered& list = List();
  if (!list.clips) {
    auto all = std::make_shared<std::vector<SoundClip>>();
    // Entry order is kept, so a key's index fits both lists.
    for (const Entry& entry : list.entries) all->push_back(entry.synthesize(kSampleRate));
    list.clips = std::move(all);
  }
  return list.clips;
}

}  // namespace rg
