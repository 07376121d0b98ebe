// Ten puppets on a court for 1000 physics steps: one active and pinned (the
// defender), four kinematic ones running in, five limp (downed attackers let
// go standing, on the layer that passes through the others).
//
// The same work on both sides: the engine with its shortcuts off (nothing
// sleeps, limp puppets never freeze, kinematic bodies out of reach move like
// any other) beside a plain Bullet world made at the engine's first step as a
// copy of its own (the same bodies, shapes, joints and settings, added in the
// same order) and handed, before each of its steps, what the engine's step
// was given (kinematic poses, muscle and motor drives, solver passes; the
// upright force it applies itself). The two step in turn. The ratio of their
// median step costs is printed only when they did the same: equal counts of
// bodies awake, kinematic bodies, joints and touching contact pairs at every
// step, and an equal hash of every pose at the end.
//
// Beside it, the engine as the game ships it (shortcuts on) on the game's own
// scene: a normal level played by the autoplay player, each simulation step
// (contacts delivered included) timed by systems just before and after it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LevelRun.h"
#include "content/GameContent.h"
#include "content/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/MuscleConstraint.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/Simulation.h"

namespace {

using namespace rg;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 1000;
constexpr int kPuppets = 10;
constexpr int kKinematic = 4;  // puppets 1..4; 5..9 are limp, 0 is pinned
constexpr float kDt = 0.02f;
constexpr float kRunSpeed = 3;     // metres per second along x
constexpr float kFriction = 0.6f;  // every collider's default

enum class Role { Pinned, Kinematic, Limp };
Role RoleOf(int i) {
  return i == 0 ? Role::Pinned : i <= kKinematic ? Role::Kinematic : Role::Limp;
}
int LayerOf(int i) {
  switch (RoleOf(i)) {
    case Role::Pinned:
      return layers::kDefenderBody;
    case Role::Kinematic:
      return layers::kRagdollInPlay;
    case Role::Limp:
      return layers::kRagdollDown;
  }
  return 0;
}
Vec3 StartOf(int i) {
  return {2.5f * static_cast<float>(i) - 10, 0, 0};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Moves the kinematic puppets' characters along x, as attackers run in.
class Runner : public Component {
 public:
  std::string_view TypeName() const override { return "Runner"; }
  void OnPhysicsStep() override {
    transform().SetPosition(transform().position() + Vec3(kRunSpeed * kDt, 0, 0));
  }
};

// The pinned puppet's upper body, which the upright force pushes.
RigidBody& BuildEngineScene(World& world) {
  RigidBody* upper = nullptr;
  Object& court = world.CreateObject("Court");
  court.transform().SetPosition({0, -0.5f, 0});
  court.AddComponent<BoxCollider>(Vec3(60, 1, 20));
  for (int i = 0; i < kPuppets; ++i) {
    Object& root = world.CreateObject("Character");
    root.transform().SetPosition(StartOf(i));
    HumanoidOptions options;
    options.kinematic = RoleOf(i) == Role::Kinematic;
    options.pinWeight = RoleOf(i) == Role::Limp ? 0.0f : 1.0f;
    options.layer = LayerOf(i);
    const HumanoidParts parts = BuildHumanoid(root, options);
    if (RoleOf(i) == Role::Kinematic) root.AddComponent<Runner>();
    if (RoleOf(i) == Role::Pinned) {
      parts.body->GetComponent<RigidBody>()->SetConstraints(120);
      parts.upperBody->AddComponent<ConstantForce>().force = Vec3(0, 300, 0);
      upper = parts.upperBody->GetComponent<RigidBody>();
    }
    parts.ragdollRoot->GetComponent<RagdollController>()->freezesAtRest = false;
  }
  return *upper;
}

// What both sides did at a step.
struct Counts {
  int awake = 0, kinematic = 0, joints = 0, touching = 0;
  bool operator==(const Counts&) const = default;
};

Counts CountsOf(btDiscreteDynamicsWorld& world) {
  Counts c;
  const auto& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    if (!btRigidBody::upcast(objects[i])) continue;
    c.awake += objects[i]->isActive() ? 1 : 0;
    c.kinematic += objects[i]->isKinematicObject() ? 1 : 0;
  }
  c.joints = world.getNumConstraints();
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    c.touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
  return c;
}

// Every collision object's pose, bit for bit, in the world's order.
uint64_t PoseHash(btDiscreteDynamicsWorld& world) {
  uint64_t hash = 14695981039346656037ull;
  const auto& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btTransformFloatData pose;
    objects[i]->getWorldTransform().serializeFloat(pose);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&pose);
    for (size_t b = 0; b < sizeof pose; ++b) hash = (hash ^ bytes[b]) * 1099511628211ull;
  }
  return hash;
}

// The joint component behind one of the engine's constraints.
const CharacterJoint* ComponentOf(const btTypedConstraint& constraint) {
  const detail::Participant* p = detail::ParticipantOf(&constraint.getRigidBodyA());
  if (!p || !p->owner) return nullptr;
  for (const detail::JointRecord* j : p->owner->joints)
    if (j->constraint.get() == &constraint) return j->component;
  return nullptr;
}

// A plain Bullet world, copied from the engine's and then stepped by hand.
class DirectScene {
 public:
  explicit DirectScene(btDiscreteDynamicsWorld& engine) : engine_(engine) {
    dynamics_.getPairCache()->setOverlapFilterCallback(&filter_);
    dispatcher_.setNearCallback(detail::Simulation::NearPhase);  // the engine's narrow phase
    capsuleBox_.Install(dispatcher_);
  }
  ~DirectScene() {
    for (auto& j : joints_) dynamics_.removeConstraint(j.get());
    for (auto& o : objects_) dynamics_.removeCollisionObject(o.get());
  }
  btDiscreteDynamicsWorld& dynamics() { return dynamics_; }

  // Inside the engine's first step, just before it simulates: the copy takes
  // the state as it stands then (kinematic velocities and gravity included)
  // and simulates from there too.
  void CopyEngine() {
    dynamics_.getSolverInfo() = engine_.getSolverInfo();
    dynamics_.setGravity(engine_.getGravity());
    dynamics_.setForceUpdateAllAabbs(engine_.getForceUpdateAllAabbs());
    broadphase_.m_prediction =
        static_cast<btDbvtBroadphase*>(engine_.getBroadphase())->m_prediction;
    const auto& objects = engine_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Copy(*objects[i]);
    TakeInputs();
  }
  void FinishFirstStep(float dt) {
    dynamics_.FinishStep(dt);
    HoldFrozenAxes();
  }

  // What the engine's step was handed (untimed): kinematic poses (set in
  // Step), joints and muscles made since, their drives and passes.
  void TakeInputs() {
    for (int i = static_cast<int>(joints_.size()); i < engine_.getNumConstraints(); ++i)
      CopyJoint(*engine_.getConstraint(i));
    for (Kinematic& k : kinematic_) k.pose = k.from->getWorldTransform();
    for (auto& [from, to] : hinges_) {
      to->enableAngularMotor(from->getEnableAngularMotor(), from->getMotorTargetVelocity(),
                             from->getMaxMotorImpulse());
    }
    for (auto& [from, to] : muscles_) to->Drive(from->target(), from->maxImpulse(), 1);
    for (size_t i = 0; i < joints_.size(); ++i)
      joints_[i]->setOverrideNumSolverIterations(
          engine_.getConstraint(static_cast<int>(i))->getOverrideNumSolverIterations());
  }

  // Timed: what a game would do with Bullet by hand.
  void Step(btRigidBody& upperBody, float dt) {
    for (Kinematic& k : kinematic_) {
      k.to->setWorldTransform(k.pose);
      k.to->activate(true);
    }
    upperBody.applyCentralForce({0, 300, 0});
    dynamics_.stepSimulation(dt, 0);
    HoldFrozenAxes();
  }
  btRigidBody& CopyOf(const btRigidBody& engineBody) { return *copies_.at(&engineBody); }

 private:
  // The engine's pair rules: a puppet's own bones, the layer matrix, and only
  // a dynamic body meets anything.
  struct Filter : btOverlapFilterCallback {
    LayerMatrix layers = GameLayerMatrix();
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      const auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
      const auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
      if (oa->getUserIndex() != 0 && oa->getUserIndex() == ob->getUserIndex()) return false;
      if (!layers.Collides(oa->getUserIndex2(), ob->getUserIndex2())) return false;
      return !(oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
    }
  };
  // Bullet's step with its simulating half reachable, for the first step.
  struct Dynamics : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void FinishStep(float dt) {
      internalSingleStepSimulation(dt);
      clearForces();
    }
  };

  // As the engine keeps frozen axes still against the solver's drift.
  void HoldFrozenAxes() {
    for (btRigidBody* b : pinned_) {
      b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
      b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
  }

  void CopySurface(const btCollisionObject& from, btCollisionObject& to) {
    to.setWorldTransform(from.getWorldTransform());
    to.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
    to.setCollisionFlags(from.getCollisionFlags());
    to.setFriction(from.getFriction());
    to.setRollingFriction(from.getRollingFriction());
    to.setSpinningFriction(from.getSpinningFriction());
    to.setRestitution(from.getRestitution());
    to.setContactProcessingThreshold(from.getContactProcessingThreshold());
    to.setCcdMotionThreshold(from.getCcdMotionThreshold());
    to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
    const detail::Participant* p = detail::ParticipantOf(&from);
    to.setUserIndex(p ? p->group : 0);
    to.setUserIndex2(p ? p->layer : 0);
  }

  void Copy(const btCollisionObject& from) {
    const btBroadphaseProxy& proxy = *from.getBroadphaseHandle();
    const btRigidBody* body = btRigidBody::upcast(&from);
    if (!body) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(const_cast<btCollisionShape*>(from.getCollisionShape()));
      CopySurface(from, *object);
      object->forceActivationState(from.getActivationState());
      dynamics_.addCollisionObject(object.get(), proxy.m_collisionFilterGroup,
                                   proxy.m_collisionFilterMask);
      objects_.push_back(std::move(object));
      return;
    }
    // The mass as the engine gave it, so that every derived figure is the same.
    const detail::Participant* p = detail::ParticipantOf(&from);
    const bool kinematic = body->isKinematicObject();
    const float mass = kinematic ? 0 : std::max(p->owner->component->mass(), 1e-4f);
    btCollisionShape* shape = const_cast<btCollisionShape*>(body->getCollisionShape());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    auto copy = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    CopySurface(from, *copy);
    copy->forceActivationState(from.getActivationState());
    copy->setDeactivationTime(from.getDeactivationTime());
    copy->updateInertiaTensor();
    copy->setLinearFactor(body->getLinearFactor());
    copy->setAngularFactor(body->getAngularFactor());
    copy->setDamping(body->getLinearDamping(), body->getAngularDamping());
    copy->setSleepingThresholds(body->getLinearSleepingThreshold(),
                                body->getAngularSleepingThreshold());
    copy->setFlags(body->getFlags());
    dynamics_.addRigidBody(copy.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
    copy->setLinearVelocity(body->getLinearVelocity());
    copy->setAngularVelocity(body->getAngularVelocity());
    copy->setInterpolationLinearVelocity(body->getInterpolationLinearVelocity());
    copy->setInterpolationAngularVelocity(body->getInterpolationAngularVelocity());
    copy->applyCentralForce(body->getTotalForce());
    copy->applyTorque(body->getTotalTorque());
    if (kinematic) kinematic_.push_back({body, copy.get(), body->getWorldTransform()});
    if (body->getLinearFactor() != btVector3(1, 1, 1) ||
        body->getAngularFactor() != btVector3(1, 1, 1))
      pinned_.push_back(copy.get());
    copies_[body] = copy.get();
    objects_.push_back(std::move(copy));
  }

  void CopyJoint(btTypedConstraint& from) {
    btRigidBody& a = CopyOf(from.getRigidBodyA());
    btRigidBody& b = CopyOf(from.getRigidBodyB());
    std::unique_ptr<btTypedConstraint> to;
    if (auto* muscle = dynamic_cast<detail::MuscleConstraint*>(&from)) {
      auto m = std::make_unique<detail::MuscleConstraint>(a, b);
      muscles_.emplace_back(muscle, m.get());
      to = std::move(m);
    } else if (from.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
      auto& hinge = static_cast<btHingeConstraint&>(from);
      auto h = std::make_unique<btHingeConstraint>(a, b, hinge.getAFrame(), hinge.getBFrame());
      const JointLimits& limits = ComponentOf(from)->limits();
      h->setLimit(-glm::radians(limits.hingeHighDegrees), -glm::radians(limits.hingeLowDegrees));
      hinges_.emplace_back(&hinge, h.get());
      to = std::move(h);
    } else if (from.getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
      auto& cone = static_cast<btConeTwistConstraint&>(from);
      auto c = std::make_unique<btConeTwistConstraint>(a, b, cone.getAFrame(), cone.getBFrame());
      c->setLimit(cone.getSwingSpan1(), cone.getSwingSpan2(), cone.getTwistSpan(),
                  cone.getLimitSoftness(), cone.getBiasFactor(), cone.getRelaxationFactor());
      to = std::move(c);
    } else {
      auto& ball = static_cast<btPoint2PointConstraint&>(from);
      to = std::make_unique<btPoint2PointConstraint>(a, b, ball.getPivotInA(), ball.getPivotInB());
    }
    // Joints (not muscles) keep their two bodies from colliding, as the engine adds them.
    const bool muscle = dynamic_cast<detail::MuscleConstraint*>(&from) != nullptr;
    dynamics_.addConstraint(to.get(), !muscle);
    joints_.push_back(std::move(to));
  }

  btDiscreteDynamicsWorld& engine_;
  btDefaultCollisionConfiguration configuration_;
  detail::CapsuleBoxAlgorithm::Registration capsuleBox_{configuration_};
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  Dynamics dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  Filter filter_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;
  std::unordered_map<const btRigidBody*, btRigidBody*> copies_;
  struct Kinematic {
    const btRigidBody* from;
    btRigidBody* to;
    btTransform pose;  // where the engine put it for this step
  };
  std::vector<Kinematic> kinematic_;
  std::vector<btRigidBody*> pinned_;
  std::vector<std::pair<btHingeConstraint*, btHingeConstraint*>> hinges_;
  std::vector<std::pair<const detail::MuscleConstraint*, detail::MuscleConstraint*>> muscles_;
};

template <class Step>
double Micros(Step&& step) {
  const auto t0 = Clock::now();
  step();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The engine's Bullet body of a rigid body component.
btRigidBody& BulletBodyOf(btDiscreteDynamicsWorld& engine, const RigidBody& component) {
  const auto& objects = engine.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const detail::Participant* p = detail::ParticipantOf(objects[i]);
    if (p && p->owner && p->owner->component == &component) return *btRigidBody::upcast(objects[i]);
  }
  std::abort();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// Brackets the simulation's step among the world's systems.
struct StepStart : WorldSystem {
  Clock::time_point at;
  void AfterPhysicsStep(float) override { at = Clock::now(); }
};
struct StepEnd : WorldSystem {
  const StepStart* start = nullptr;
  std::vector<double> micros;
  void AfterPhysicsStep(float) override {
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start->at).count());
  }
};

void PrintGameScene() {
  constexpr int kLevel = 1;
  constexpr double kLevelTimeout = 90;  // game seconds
  StepStart start;
  StepEnd end;
  end.start = &start;
  bench::Run run([&](World& world) { world.AddSystem(&start); });
  run.world.AddSystem(&end);
  bench::OpenLevel(run, kLevel);
  const GameController* controller = bench::StartLevel(run.world);
  if (!controller) return;
  end.micros.clear();
  const double begin = run.world.time().time;
  while (!controller->isLevelCompleted && !controller->isGameOver &&
         run.world.time().time - begin < kLevelTimeout)
    run.world.Step();
  std::printf(" the shipped engine on the game's scene (normal level %d, autoplay, %s):\n", kLevel,
              controller->isLevelCompleted ? "won" : "not won");
  std::printf("  simulation step median %.1f us, p99 %.1f us over %d steps\n",
              Percentile(end.micros, 0.5), Percentile(end.micros, 0.99),
              static_cast<int>(end.micros.size()));
  run.world.RemoveSystem(&end);
  run.world.RemoveSystem(&start);
}

void PrintCounts(const char* side, const Counts& c) {
  std::printf("  %-22s awake %d, kinematic %d, joints %d, touching pairs %d\n", side, c.awake,
              c.kinematic, c.joints, c.touching);
}

}  // namespace

int main() {
  RegisterGameContent();
  std::printf("physics step\n");
  PrintGameScene();
  // Bullet's own switch, for both sides: nothing sleeps.
  gDisableDeactivation = true;
  World world;
  auto physics = PhysicsWorld::Install(world);
  RigidBody& upright = BuildEngineScene(world);
  physics->simulation().SetKinematicReach(false);
  btDiscreteDynamicsWorld& engine = physics->simulation().dynamics();
  DirectScene direct(engine);
  engine.setInternalTickCallback(
      [](btDynamicsWorld* w, btScalar) {
        static_cast<DirectScene*>(w->getWorldUserInfo())->CopyEngine();
      },
      &direct, true);
  world.Step(kDt);
  engine.setInternalTickCallback(nullptr, nullptr, true);
  direct.FinishFirstStep(kDt);
  btRigidBody& directUpright = direct.CopyOf(BulletBodyOf(engine, upright));

  // Steps of the two alternate, so that a busy machine slows both alike.
  std::vector<double> engineTimes, directTimes;
  int firstDifference = -1;
  Counts engineCounts, directCounts;
  for (int s = 0; s < kSteps + 5; ++s) {
    const double e = Micros([&] { world.Step(kDt); });
    direct.TakeInputs();
    const double d = Micros([&] { direct.Step(directUpright, kDt); });
    engineCounts = CountsOf(engine);
    directCounts = CountsOf(direct.dynamics());
    if (firstDifference < 0 && !(engineCounts == directCounts)) firstDifference = s + 2;
    if (s < 5) continue;  // settling
    engineTimes.push_back(e);
    directTimes.push_back(d);
  }
  const bool samePoses = PoseHash(engine) == PoseHash(direct.dynamics());
  std::printf(
      " the same work, 10 puppets (1 pinned, 4 kinematic, 5 limp), median of %d steps;\n"
      " engine shortcuts off, nothing sleeps; counts at the last step:\n",
      kSteps);
  PrintCounts("engine", engineCounts);
  PrintCounts("Bullet directly", directCounts);
  if (firstDifference >= 0 || !samePoses) {
    std::printf("  the two sides differ (counts first at step %d, poses %s): no ratio\n",
                firstDifference, samePoses ? "equal" : "differ");
    return 1;
  }
  std::printf("  counts equal at every step, pose hashes equal\n");
  const double engineUs = Median(engineTimes);
  const double bulletUs = Median(directTimes);
  std::printf("  engine (World::Step)  %8.1f us\n", engineUs);
  std::printf("  Bullet directly       %8.1f us\n", bulletUs);
  std::printf("  ratio engine / Bullet %8.2f  (goal <= 1.10)\n", engineUs / bulletUs);
  return 0;
}
