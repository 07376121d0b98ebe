/*
 * Translates between path text and objects in both directions. Parse checks the text and splits it
 * into a start and segments, Resolve walks those through the world as it is at that moment, and
 * CanonicalPath writes a path that leads back to a given object. The directions must agree on the
 * same rules: the selector prefixes in kSelectors, and that a name skips destroyed siblings while
 * an index counts them.
 */
#include "app/ObjectPath.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/core/World.h"

namespace rg {
namespace {

constexpr std::array<std::pair<std::string_view, PathStart>, 3> kSelectors{{
    {"tag:", PathStart::Tag},
    {"name:", PathStart::Name},
    {"component:", PathStart::Component},
}};

// Returns at least one part, so front() is valid for the caller. Empty parts are kept for Parse to
// reject: "a//b" gives "a", "" and "b". The parts are views into the caller's text.
std::vector<std::string_view> SplitSegments(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t slash = text.find('/', start);
    parts.push_back(text.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// The whole text must be a number from 0 to kMaxIndex. "7" and "007" give 7, while "", "-1", "+1",
// "1x" and a value too large for int give none.
std::optional<int> ParseIndex(std::string_view digits) {
  int index = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, index);
  if (digits.empty() || ec != std::errc() || ptr != end || index < 0 ||
      index > ObjectPath::kMaxIndex)
    return std::nullopt;
  return index;
}

// Depth-first in tree order; inactive subtrees only when asked for.
template <class Match>
Object* FindInTree(const std::vector<std::shared_ptr<Object>>& roots, bool includeInactive,
                   Match&& match) {
  std::vector<Object*> stack;
  // Pushed in reverse so that the first root is popped first. With roots A and B, and A holding A1
  // and A2, the visits run A, A1, A2, B.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Object* object = stack.back();
    stack.pop_back();
    // Skipping here also drops the children, so an active object under an inactive parent is not
    // found unless inactive ones are included.
    if (object->IsDestroyed() || (!includeInactive && !object->activeSelf())) continue;
    if (match(*object)) return object;
    for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(object->child(i));
  }
  return nullptr;
}

// Destroyed roots are passed over, but inactive ones match; FindChild follows the same rule.
Object* FindRoot(const World& world, std::string_view name) {
  for (const auto& o : world.roots())
    if (!o->IsDestroyed() && o->name() == name) return o.get();
  return nullptr;
}

Object* FindChild(const Object& parent, std::string_view name) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (Object* o = parent.child(i); !o->IsDestroyed() && o->name() == name) return o;
  return nullptr;
}

// Tells whether Parse would read this text as a plain name. A prefix such as "tag:" matters only
// in the leading segment: a child called "tag:x" keeps its name, but a root called that needs an
// index.
bool ReadsBackAsName(std::string_view name, bool leading) {
  if (name.empty() || name.front() == '#' || name.find('/') != std::string_view::npos) return false;
  if (leading)
    for (const auto& [prefix, start] : kSelectors)
      if (name.starts_with(prefix)) return false;
  return true;
}

}  // namespace

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string* error) {
  auto fail = [error](std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (text.empty()) return fail("empty path");
  ObjectPath path;
  path.text_ = text;
  std::vector<std::string_view> parts = SplitSegments(text);
  // A selector uses up the first segment. "tag:A/B" keeps only B as a segment, and "tag:A" keeps
  // none, so it resolves to the tagged object itself.
  for (const auto& [prefix, start] : kSelectors) {
    if (!parts.front().starts_with(prefix)) continue;
    path.start_ = start;
    path.selector_ = parts.front().substr(prefix.size());
    if (path.selector_.empty()) return fail("selector '" + std::string(prefix) + "' names nothing");
    parts.erase(parts.begin());
    break;
  }
  for (std::string_view part : parts) {
    if (part.empty()) return fail("empty segment in path '" + std::string(text) + "'");
    if (part.front() != '#') {
      // The explicit string or int decides which alternative of the segment is stored, and Resolve
      // tells names from indices by that.
      path.segments_.emplace_back(std::string(part));
      continue;
    }
    const std::optional<int> index = ParseIndex(part.substr(1));
    if (!index) return fail("'" + std::string(part) + "' is not a child index (#0, #1, ...)");
    path.segments_.emplace_back(*index);
  }
  return path;
}

Object* ObjectPath::StartObject(const World& world) const {
  switch (start_) {
    case PathStart::Tag:
      return world.FindWithTag(selector_);
    case PathStart::Name:
      // A search by name includes inactive objects; the one by component does not.
      return FindInTree(world.roots(), true,
                        [&](const Object& o) { return o.name() == selector_; });
    case PathStart::Component:
      return FindActiveWithComponent(world, selector_);
    case PathStart::Roots:
      break;
  }
  return nullptr;
}

Object* ObjectPath::Resolve(const World& world) const {
  Object* current = nullptr;
  std::size_t first = 0;
  if (start_ == PathStart::Roots) {
    // With no selector the first segment has to pick a root, so a path without segments leads
    // nowhere.
    if (segments_.empty()) return nullptr;
    const Segment& root = segments_.front();
    if (const int* index = std::get_if<int>(&root)) {
      const auto& roots = world.roots();
      if (*index >= static_cast<int>(roots.size())) return nullptr;
      current = roots[static_cast<std::size_t>(*index)].get();
    } else {
      current = FindRoot(world, std::get<std::string>(root));
    }
    first = 1;
  } else {
    current = StartObject(world);
  }
  // Starts at 1 when the first segment was spent on a root and at 0 after a selector. The walk
  // stops at the first step that finds nothing.
  for (std::size_t i = first; current && i < segments_.size(); ++i) {
    if (const int* index = std::get_if<int>(&segments_[i]))
      current = current->child(*index);
    else
      current = FindChild(*current, std::get<std::string>(segments_[i]));
  }
  // An index can land on a destroyed object, which a name lookup would have passed over.
  return current && !current->IsDestroyed() ? current : nullptr;
}

Component* ComponentNamed(const Object& object, std::string_view typeName) {
  for (const auto& c : object.components())
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

Object* FindActiveWithComponent(const World& world, std::string_view typeName) {
  return FindInTree(world.roots(), false,
                    [&](const Object& o) { return ComponentNamed(o, typeName) != nullptr; });
}

// Works up to the root by recursion and joins the segments on the way back. Siblings Ball, Ball,
// Cup become "Ball", "#1" and "Cup". The result holds only while names and sibling order stay as
// they are.
std::string CanonicalPath(const Object& object) {
  const Object* parent = object.parent();
  const int index = object.siblingIndex();
  const bool leading = parent == nullptr;
  bool nameIsFirst = ReadsBackAsName(object.name(), leading);
  for (int i = 0; nameIsFirst && i < index; ++i) {
    const Object* sibling =
        leading ? object.world().roots()[static_cast<std::size_t>(i)].get() : parent->child(i);
    // A destroyed twin does not count, because a lookup by name skips it too. The first live twin
    // ends the loop and forces the index.
    nameIsFirst = sibling->IsDestroyed() || sibling->name() != object.name();
  }
  const std::string segment = nameIsFirst ? object.name() : "#" + std::to_string(index);
  return leading ? segment : CanonicalPath(*parent) + "/" + segment;
}

}  // namespace rg
