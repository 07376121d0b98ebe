#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rg {

class Component;
class Object;
class World;

// Where a path starts: at the scene roots, or at the object a selector picks.
enum class PathStart {
  Roots,      // the first segment names (or indexes, #k) a scene root
  Tag,        // "tag:NAME": the first active object with that tag
  Name,       // "name:NAME": the first object with that name anywhere, active or not
  Component,  // "component:NAME": the first active object carrying that component
};

// A parsed object path: "Game Canvas/Screens/#1", "tag:GameController", "name:Ball/#0".
// Segments are object names or "#k", the child with index k; a selector may only lead.
class ObjectPath {
 public:
  using Segment = std::variant<std::string, int>;  // a name, or a child index

  // None with the reason in `error` for an empty path, an empty segment, a bad index or an
  // empty selector.
  static std::optional<ObjectPath> Parse(std::string_view text, std::string* error);

  // The object the path names now; none when there is no such object.
  Object* Resolve(const World& world) const;

  // The path as it was written.
  const std::string& text() const { return text_; }
  PathStart start() const { return start_; }
  const std::string& selector() const { return selector_; }
  const std::vector<Segment>& segments() const { return segments_; }

  // Indices beyond this are refused: no scene has that many children under one parent.
  static constexpr int kMaxIndex = 1'000'000;

 private:
  Object* StartObject(const World& world) const;

  std::string text_;
  PathStart start_ = PathStart::Roots;
  std::string selector_;
  std::vector<Segment> segments_;
};

// The first component of the object whose TypeName() is `typeName`.
Component* ComponentNamed(const Object& object, std::string_view typeName);

// The first active object, in tree order, carrying a component with this TypeName().
Object* FindActiveWithComponent(const World& world, std::string_view typeName);

// A path from the scene roots that names exactly this object: a segment is the object's name
// when no earlier sibling shares it and the name reads back as a name, "#k" otherwise.
std::string CanonicalPath(const Object& object);

}  // namespace rg
