#pragma once

#include <string_view>

namespace rg {

struct RemoteValues;

// The kind of level a level number plays, and so the scene it is played in. The hub's scene
// choice and the level controller's set-up both ask this one function, so they always agree.
enum class LevelKind { Normal, AlleyOop, Tramboline, BallMachine, Boss, Tutorial };

// Levels 0 and 1 (and a damaged negative level) are the tutorial while "Show Tutorial" is on,
// otherwise they use the first slot of "Level Order"; level L uses slot (L - 1) mod 5. A slot
// that names no kind exactly (" AlleyOop", "", or a slot missing from a short list) plays
// "Normal", so no level is ever left empty and no scene is reloaded for a kind it cannot play.
LevelKind ResolveLevelKind(int level, const RemoteValues& values);

// The build index of the kind's scene: Normal 1, AlleyOop 2, Tramboline 3, BallMachine 4,
// Boss 5, Tutorial 6.
int SceneIndexOf(LevelKind kind);

// "Normal", "AlleyOop", "Tramboline", "BallMachine", "Boss", "Tutorial".
std::string_view LevelKindName(LevelKind kind);

}  // namespace rg
