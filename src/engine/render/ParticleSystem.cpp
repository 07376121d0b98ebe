/*
 * Moves short-lived particles on the CPU and creates new ones, either in a burst or at a steady
 * rate. Play starts the emission and emits the burst through Emit; from then on OnFrame feeds game
 * time to Simulate, which ages and moves the live particles before emitting the ones that have
 * come due. Both sources pass through Emit, which cuts the count to the room left under
 * maxParticles. Particles live in an unordered vector, so an index doesn't identify one from step
 * to step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

// Each particle takes the given colour or one halfway to white. The default pool of 64 holds two
// full bursts of 24; a third while those live gets only 16.
ParticleSettings ParticleSettings::Burst(Color color) {
  ParticleSettings s;
  s.burstCount = 24;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.75f;
  s.speedMin = 2;
  s.speedMax = 5;
  s.sizeMin = 0.12f;
  s.sizeMax = 0.25f;
  s.gravity = {0, -4, 0};
  s.drag = 2;
  s.colors = {color, Lerp(color, Color{1, 1, 1, 1}, 0.5f)};
  return s;
}

// A second burst while the first 120 chips are alive adds only the 40 that the pool of 160 still
// has room for.
ParticleSettings ParticleSettings::Confetti() {
  ParticleSettings s;
  s.shape = ParticleShape::Confetti;
  s.maxParticles = 160;
  s.burstCount = 120;
  s.coneAngle = 35;
  s.lifetimeMin = 2.0f;
  s.lifetimeMax = 3.2f;
  s.speedMin = 7;
  s.speedMax = 12;
  s.sizeMin = 0.12f;
  s.sizeMax = 0.2f;
  s.gravity = {0, -6, 0};
  s.drag = 1.2f;
  s.spinSpeedMax = 720;
  s.shrinkOut = false;
  s.colors = {{1.0f, 0.25f, 0.3f, 1}, {1.0f, 0.8f, 0.1f, 1},   {0.2f, 0.8f, 0.35f, 1},
              {0.2f, 0.55f, 1.0f, 1}, {0.75f, 0.35f, 1.0f, 1}, {1.0f, 0.5f, 0.1f, 1}};
  return s;
}

// The 12 of the burst are followed by about 12 more (20 per second for 0.6 s), well within the
// pool of 48.
ParticleSettings ParticleSettings::Sparkles(Color color) {
  ParticleSettings s;
  s.shape = ParticleShape::Sparkle;
  s.maxParticles = 48;
  s.burstCount = 12;
  s.emissionRate = 20;
  s.duration = 0.6f;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.7f;
  s.speedMin = 0.5f;
  s.speedMax = 1.5f;
  s.sizeMin = 0.15f;
  s.sizeMax = 0.3f;
  s.gravity = {0, 0.5f, 0};
  s.spawnRadius = 0.3f;
  s.colors = {color, {1, 1, 1, 1}};
  return s;
}

void ParticleSystem::Play() {
  // Reserving the whole pool here spares reallocations while playing; a negative limit would turn
  // into a huge size without the clamp.
  particles_.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
  emitting_ = true;
  emitTime_ = 0;
  emitCarry_ = 0;
  Emit(settings.burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::OnEnable() {
  if (settings.playOnEnable) Play();
}

// Clears as well, so that enabling the object again doesn't bring back particles frozen in
// mid-flight.
void ParticleSystem::OnDisable() {
  Stop(true);
}

void ParticleSystem::OnFrame() {
  Simulate(world().time().deltaTime);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // With drag 2 and a step of 0.1 s, 0.8 of the velocity is kept. The clamp stops a long step from
  // reversing the motion.
  const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, and i stays put so that the moved one is still advanced
      // in this step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity is updated before position, so the move already includes this step's gravity and
    // drag.
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.spinDegrees += p.spinSpeed * dt;
    ++i;
  }
  // Emission follows the movement, so new particles are first drawn where they were born, at age
  // 0.
  if (!emitting_) return;
  emitTime_ += dt;
  // Fractions carry over between steps: at 20 per second and 60 steps per second, a third of a
  // particle builds up per step, giving one about every third step.
  emitCarry_ += settings.emissionRate * dt;
  const int due = static_cast<int>(emitCarry_);
  // The whole part is taken off even when a full pool cuts Emit short, so no backlog bursts out
  // later.
  emitCarry_ -= static_cast<float>(due);
  Emit(due);
  if (!settings.loop && emitTime_ >= settings.duration) emitting_ = false;
}

void ParticleSystem::Emit(int count) {
  // Can be negative when maxParticles was lowered during play; the check below covers that too.
  const int room = settings.maxParticles - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  // A half-angle of 180 gives −1, the full sphere; 35 gives about 0.82.
  const float minCos = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f)));
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Choosing the cosine evenly, not the angle, spreads directions evenly over the cone instead
    // of crowding them at its axis.
    const float cosTheta = random_.Range(minCos, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, 2 * glm::pi<float>());
    const Vec3 direction =
        rotation * Vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    const Vec3 offset = SafeNormalize(
        Vec3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)));
    p.position = origin + offset * (settings.spawnRadius * random_.Value());
    p.velocity = direction * random_.Range(settings.speedMin, settings.speedMax);
    p.size = random_.Range(settings.sizeMin, settings.sizeMax);
    // lifeFraction() divides by the lifetime, so it must not be 0.
    p.lifetime = std::max(random_.Range(settings.lifetimeMin, settings.lifetimeMax), 1e-3f);
    if (!settings.colors.empty())
      p.color = settings.colors[static_cast<size_t>(
          random_.Range(0, static_cast<int>(settings.colors.size())))];
    p.spinDegrees = random_.Range(0.0f, 360.0f);
    p.spinSpeed = random_.Range(-settings.spinSpeedMax, settings.spinSpeedMax);
    p.spinAxis = SafeNormalize(
        Vec3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)));
    // A zero axis can't define a rotation.
    if (p.spinAxis == Vec3(0)) p.spinAxis = kForward;
    particles_.push_back(p);
  }
}

}  // namespace rg
