#pragma once

namespace rg {

class Object;

// What keeps the defender in sight on the main camera, as the defender sees it: he hands it his
// root when he comes on, and from then on scenery in the way is shown see-through.
class DefenderView {
 public:
  virtual void SetPlayer(Object& player) = 0;

 protected:
  ~DefenderView() = default;
};

}  // namespace rg
