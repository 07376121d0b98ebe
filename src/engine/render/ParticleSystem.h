#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace rg {

// How the particles of an effect look.
enum class ParticleShape {
  Dot,       // soft round billboard (bursts, dust)
  Confetti,  // flat spinning paper chip, lit from the front only
  Sparkle,   // bright four-pointed star billboard, drawn additively
};

// What an effect emits. The presets are starting points; scenes tweak fields.
struct ParticleSettings {
  ParticleShape shape = ParticleShape::Dot;
  int maxParticles = 64;   // the pool: never grows while playing
  int burstCount = 24;     // emitted at once by Play()
  float emissionRate = 0;  // per second while playing, after the burst
  float duration = 1;      // seconds of emission at emissionRate
  bool loop = false;       // keep emitting at emissionRate until Stop()
  bool playOnEnable = false;
  float lifetimeMin = 0.6f, lifetimeMax = 1.2f;  // seconds
  float speedMin = 2, speedMax = 5;              // metres per second
  float sizeMin = 0.1f, sizeMax = 0.2f;          // metres
  // Directions fill a cone of this half-angle (degrees) around the object's up
  // axis; 180 sends them every way.
  float coneAngle = 180;
  float spawnRadius = 0;  // metres around the object's position
  Vec3 gravity{0, -9.81f, 0};
  float drag = 0;                           // fraction of velocity lost per second
  float spinSpeedMax = 0;                   // degrees per second, random sign
  bool shrinkOut = true;                    // size falls to 0 over the life
  bool fadeOut = true;                      // alpha falls to 0 over the last third of the life
  std::vector<Color> colors{{1, 1, 1, 1}};  // each particle picks one

  static ParticleSettings Burst(Color color);
  static ParticleSettings Confetti();
  static ParticleSettings Sparkles(Color color);
};

struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  Color color;
  float size = 0;      // at birth
  float age = 0;       // seconds
  float lifetime = 1;  // seconds
  float spinDegrees = 0;
  float spinSpeed = 0;
  Vec3 spinAxis{0, 0, 1};

  float lifeFraction() const { return age / lifetime; }
};

// A short-lived effect simulated on the CPU in world space during the frame
// (in game time, so it freezes with time scale 0) and drawn as camera-facing
// quads. Its random choices come from its own generator, so effects never shift
// the game's seeded sequence.
class ParticleSystem : public Copyable<ParticleSystem> {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}

  std::string_view TypeName() const override { return "ParticleSystem"; }

  ParticleSettings settings;

  // Emits the burst and starts the timed emission; playing again restarts it
  // without clearing particles still alive.
  void Play();
  // Ends emission; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  bool isPlaying() const { return emitting_; }
  // Emitting or particles still alive.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by `dt` seconds; called by OnFrame with the frame's game time.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  Random random_{0x5eed};
  bool emitting_ = false;
  float emitTime_ = 0;
  float emitCarry_ = 0;
};

}  // namespace rg
