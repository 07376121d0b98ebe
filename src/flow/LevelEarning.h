#pragma once

namespace rg {

// The coins a won level pays: "Level Earning" + blocks × "Additional Block Earning". The claim
// video pays three times as much.
int LevelEarningFor(int blockCount);
inline constexpr int kClaimMultiplier = 3;

}  // namespace rg
