#pragma once

namespace rg {

class Object;
class World;

// The ball-machine scene's own pieces: the machine beside the court (tag "BallMachine", with
// its model at child 0 and its muzzle, intake, rack of twelve balls and exit at children 1 to
// 4). The machine fires at the basket once the level has started.
Object& BuildBallMachine(World& world);

}  // namespace rg
