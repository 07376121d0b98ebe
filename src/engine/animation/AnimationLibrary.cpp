/*
 * Keeps one process-wide set of clips and one default graph behind static methods. Both live in
 * function-local statics, so they are built on first use, whatever the start-up order.
 */
#include "engine/animation/AnimationLibrary.h"

#include <map>
#include <string>
#include <utility>

namespace rg {
namespace {

// A map keeps its clips in place, so animators may hold on to them.
std::map<std::string, AnimationClip, std::less<>>& Clips() {
  static std::map<std::string, AnimationClip, std::less<>> clips;
  return clips;
}

AnimatorController& Default() {
  static AnimatorController graph;
  return graph;
}

}  // namespace

void AnimationLibrary::AddClips(const std::vector<AnimationClip>& clips) {
  // Assigning to an existing entry keeps its address, so pointers from FindClip stay valid and
  // show the new clip.
  for (const AnimationClip& clip : clips) Clips().insert_or_assign(clip.name(), clip);
}

const AnimationClip* AnimationLibrary::FindClip(std::string_view name) {
  const auto it = Clips().find(name);
  return it != Clips().end() ? &it->second : nullptr;
}

void AnimationLibrary::SetDefaultGraph(AnimatorController graph) {
  Default() = std::move(graph);
}

const AnimatorController& AnimationLibrary::DefaultGraph() {
  return Default();
}

}  // namespace rg
