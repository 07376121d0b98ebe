#pragma once

namespace rg {

// The coins a won level pays: "Level Earning" + blocks × "Additional Block Earning". The claim
// video pays three times as much.
int LevelEarningFor(int blockCount);
inline constexpr int kClaimMultiplier = 3;

// The level-complete card's stars, 1 to 3, for the share of the level's plays (blocks and
// baskets conceded) that were blocked: a third or more earns two, two thirds or more three.
// A level without a play earns one.
inline constexpr int kMostStars = 3;
int StarsFor(int blockCount, int basketCount);

}  // namespace rg
