#pragma once

#include <memory>
#include <vector>

namespace rg {

struct Material;
class World;

// The advertising boards along the near side of the court, between the camera and the play.
// They stand on the see-through layer: the main camera's MakeTransparent shows a board in its
// glassy form while it hides the defender. Each board is a frame and a glowing face, each a
// collider of its own, so the camera finds exactly the pieces in its way.
struct SeeThroughLooks {
  // Index by index: the solid and the see-through form of one look.
  std::vector<std::shared_ptr<Material>> opaque, transparent;
};

inline constexpr float kBoardsZ = -2.4f;     // the boards' face, metres
inline constexpr float kBoardHeight = 1.0f;  // metres
SeeThroughLooks BuildCourtsideBoards(World& world);

}  // namespace rg
