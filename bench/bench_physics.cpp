// Ten puppets on a court for 1000 physics steps: one active and pinned (the
// defender), four kinematic ones running in, five limp (downed attackers, on
// the layer that passes through the others). The median cost of a step
// through the engine (World::Step at one physics step a frame) beside the
// same bodies, shapes, joints and muscles stepped by Bullet directly, and the
// ratio.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/GameContent.h"
#include "content/GameLayers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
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

void BuildEngineScene(World& world) {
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
    }
  }
}

// The same scene written straight against Bullet.
struct DirectScene {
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
  struct Bone {
    btRigidBody* body;
    btVector3 offset;  // collider centre in the bone frame
    float muscleTorque;
    btHingeConstraint* hinge = nullptr;
    detail::MuscleConstraint* muscle = nullptr;  // the pinned puppet's, toward the pelvis
  };

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  Filter filter;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  std::vector<std::vector<Bone>> puppets;
  int steps = 0;

  DirectScene() {
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(detail::Simulation::NearPhase);  // the engine's narrow phase
    dynamics.setGravity({0, -9.81f, 0});
    dynamics.setForceUpdateAllAabbs(false);
    auto ground = std::make_unique<btBoxShape>(btVector3(30, 0.5f, 10));
    auto* groundBody =
        Add(0, ground.get(), btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}), 0, 0);
    groundBody->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    shapes.push_back(std::move(ground));
    for (int i = 0; i < kPuppets; ++i) puppets.push_back(BuildPuppet(i));
  }
  ~DirectScene() {
    for (auto& j : joints) dynamics.removeConstraint(j.get());
    for (auto& b : bodies) dynamics.removeRigidBody(b.get());
  }

  btRigidBody* Add(float mass, btCollisionShape* shape, const btTransform& pose, int group,
                   int layer) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    // No motion states, as the engine keeps none: poses are the bodies' own.
    bodies.push_back(std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia)));
    btRigidBody* body = bodies.back().get();
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setUserIndex(group);
    body->setUserIndex2(layer);
    body->setFriction(kFriction);
    dynamics.addRigidBody(body);
    return body;
  }

  std::vector<Bone> BuildPuppet(int index) {
    std::vector<Bone> bones;
    const Role role = RoleOf(index);
    const Vec3 origin = StartOf(index) + Vec3(0, kPelvisHeight, 0);
    for (const auto& def : HumanoidBones()) {
      if (RidesOnParent(def.bone)) {  // carried by the bone below: no body
        bones.push_back({});
        continue;
      }
      shapes.push_back(detail::MakeShape(def.shape, Vec3(1)));
      const Vec3 at = origin + RestPositionFromPelvis(def.bone) + def.shape.center;
      btRigidBody* body = Add(role == Role::Kinematic ? 0 : def.massKilograms, shapes.back().get(),
                              btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}),
                              index + 1, LayerOf(index));
      if (role == Role::Kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      body->setDamping(0.01f, 0.1f);
      if (role == Role::Pinned && def.bone == HumanoidBone::Pelvis) {
        body->setLinearFactor({1, 1, 0});
        body->setAngularFactor({0, 0, 0});
      }
      const btVector3 c(def.shape.center.x, def.shape.center.y, def.shape.center.z);
      bones.push_back({body, c, def.muscleNewtonMetres});
    }
    for (const auto& def : HumanoidBones()) {  // parents may come later in the table
      if (def.bone == HumanoidBone::Pelvis || RidesOnParent(def.bone)) continue;
      Bone& bone = bones[static_cast<size_t>(BoneIndex(def.bone))];
      const HumanoidBone parentBone = JointParent(def.bone);
      Bone& parent = bones[static_cast<size_t>(BoneIndex(parentBone))];
      btRigidBody* body = bone.body;
      const btVector3 c = bone.offset;
      const Vec3 pivot = RestPositionFromPelvis(def.bone) - RestPositionFromPelvis(parentBone);
      const bool hinge = def.limits.kind == JointLimits::Kind::Hinge;
      const Quat axis =
          hinge ? EulerToQuat(Vec3(0, 90, 0)) : detail::FromTo(Vec3(1, 0, 0), def.boneAxis);
      const btQuaternion q(axis.x, axis.y, axis.z, axis.w);
      const btTransform inChild(q, -c);
      const btTransform inParent(q, btVector3(pivot.x, pivot.y, pivot.z) - parent.offset);
      if (hinge) {
        auto h = std::make_unique<btHingeConstraint>(*parent.body, *body, inParent, inChild);
        h->setLimit(-glm::radians(def.limits.hingeHighDegrees),
                    -glm::radians(def.limits.hingeLowDegrees));
        bone.hinge = h.get();
        joints.push_back(std::move(h));
      } else if (def.limits.kind == JointLimits::Kind::Ball) {
        joints.push_back(std::make_unique<btPoint2PointConstraint>(
            *parent.body, *body, inParent.getOrigin(), inChild.getOrigin()));
      } else {
        auto cone = std::make_unique<btConeTwistConstraint>(*parent.body, *body, inParent, inChild);
        cone->setLimit(glm::radians(def.limits.swing2Degrees),
                       glm::radians(def.limits.swing1Degrees),
                       glm::radians(def.limits.twistDegrees));
        joints.push_back(std::move(cone));
      }
      if (role == Role::Pinned && PinnedJointIterations(def.bone) > 0)
        joints.back()->setOverrideNumSolverIterations(PinnedJointIterations(def.bone));
      dynamics.addConstraint(joints.back().get(), true);
    }
    return bones;
  }

  // The pinned puppet's muscles toward the rest pose, as the controller
  // drives them: hinge motors at the knees and elbows, and for every other
  // bone a muscle toward the pelvis, made (after every joint) when first driven.
  void Muscles(std::vector<Bone>& bones) {
    for (Bone& b : bones) {
      if (&b == &bones[0] || !b.body) continue;
      if (b.hinge) {
        b.hinge->setMotorTarget(0, kDt);
        b.hinge->setMaxMotorImpulse(b.muscleTorque * kDt);
        b.hinge->enableMotor(true);
      } else {
        if (!b.muscle) {
          joints.push_back(std::make_unique<detail::MuscleConstraint>(*b.body, *bones[0].body));
          b.muscle = static_cast<detail::MuscleConstraint*>(joints.back().get());
          dynamics.addConstraint(b.muscle, false);
        }
        b.muscle->Drive(btQuaternion::getIdentity(), b.muscleTorque, kDt);
      }
      b.body->activate();
    }
  }

  void Step() {
    // The engine builds its bodies in its first step; its puppet's muscles
    // take hold from the second, and so do these.
    if (steps++ > 0) Muscles(puppets[0]);
    puppets[0][7].body->applyCentralForce({0, 300, 0});  // the upright force on the upper body
    for (int i = 1; i <= kKinematic; ++i)
      for (Bone& b : puppets[static_cast<size_t>(i)]) {
        if (!b.body) continue;
        btTransform t = b.body->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(kRunSpeed * kDt, 0, 0));
        b.body->setWorldTransform(t);
      }
    dynamics.stepSimulation(kDt, 0);
  }
};

template <class Step>
double Micros(Step&& step) {
  const auto t0 = Clock::now();
  step();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

}  // namespace

int main() {
  RegisterGameContent();
  // The two worlds start alike but drift apart by rounding (the limp heaps are
  // chaotic), and a heap that falls asleep in one world only would leave that
  // one less to do. Nothing sleeps in either, so both step the same bodies.
  gDisableDeactivation = true;
  World world;
  auto physics = PhysicsWorld::Install(world);
  BuildEngineScene(world);
  DirectScene direct;
  // Steps of the two alternate, so that a busy machine slows both alike.
  std::vector<double> engineTimes, directTimes;
  for (int s = 0; s < kSteps + 5; ++s) {
    const double e = Micros([&] { world.Step(kDt); });
    const double d = Micros([&] { direct.Step(); });
    if (s < 5) continue;  // settling
    engineTimes.push_back(e);
    directTimes.push_back(d);
  }
  const double engine = Median(engineTimes);
  const double bullet = Median(directTimes);
  std::printf("physics step, 10 puppets (1 pinned, 4 kinematic, 5 limp), median of %d steps\n",
              kSteps);
  std::printf("  engine (World::Step)  %8.1f us\n", engine);
  std::printf("  Bullet directly       %8.1f us\n", bullet);
  std::printf("  ratio engine / Bullet %8.2f  (goal <= 1.20)\n", engine / bullet);
  return 0;
}
