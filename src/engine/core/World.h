#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/WorldSystem.h"

namespace rg {

// Everything that lives and runs: the scene tree, the clocks, routines,
// tweens, input, the random generator, the registered systems and services.
// Step(dt) is the only source of time.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame of dt seconds of real time.
  void Step(float dt = Time::kDefaultFrameTime);
  void StepFrames(int frames, float dt = Time::kDefaultFrameTime);
  // Runs frames until `seconds` of real time have passed.
  void Advance(double seconds, float dt = Time::kDefaultFrameTime);

  Object& CreateObject(std::string name, Object* parent = nullptr);
  Object& Instantiate(const Template& recipe, Vec3 position, Quat rotation,
                      Object* parent = nullptr);
  Object& Instantiate(const Template& recipe, Object* parent = nullptr);
  // Copies a live object tree (components that can be copied come along).
  Object& Copy(const Object& source, Object* parent = nullptr);
  void Destroy(Object& object) { object.Destroy(); }
  // Destroys every object at once, those kept across loads too (shutting down).
  void Clear();

  // Groups the creation of many objects: OnCreate and OnEnable run when the
  // outermost batch closes, all creations before any enabling.
  void BeginCreation() { ++creationDepth_; }
  void EndCreation();

  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  Object* FindByName(std::string_view name) const;
  template <class T>
  T* FindComponent() const;
  const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

  void RegisterScene(SceneDefinition scene);
  const SceneDefinition* SceneAt(int buildIndex) const;
  // Replaces the scene at the end of the frame (at once outside a frame).
  void LoadScene(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  const std::string& activeSceneName() const { return activeSceneName_; }
  // The object (made a root) survives scene loads.
  void KeepAcrossLoads(Object& object);

  void NotifyApplicationPause(bool paused);
  // Between frames, before the scene is drawn or its objects are read as drawn: what only the
  // picture needs (pieces riding on bones) is brought up to date here rather than every frame.
  void PrepareRender();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  TweenManager& tweens() { return tweens_; }
  RoutineScheduler& routines() { return routines_; }

  void AddSystem(WorldSystem* system) { systems_.push_back(system); }
  // Ahead of every system added so far: input it makes up before a frame reaches them all.
  void AddFirstSystem(WorldSystem* system) { systems_.insert(systems_.begin(), system); }
  void RemoveSystem(WorldSystem* system);

  // Services the platform offers (audio, haptics, ads, ...), found by type;
  // none until provided, and callers treat none as "not available".
  template <class T>
  void Provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  // Provides a service the world owns from now on (released after the scene).
  template <class T>
  T* Own(std::unique_ptr<T> service) {
    T* raw = service.get();
    owned_.push_back(std::shared_ptr<T>(std::move(service)));
    Provide<T>(raw);
    return raw;
  }
  template <class T>
  T* Get() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  bool inFrame() const { return inFrame_; }

  // Changes whenever an object is created, destroyed, moved or (de)activated, or a component
  // is added, enabled or disabled: what is cached from a walk of the tree is valid while it
  // stays the same. Object::subtreeVersion tells which subtrees the change was in.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class Object;
  friend class Component;

  void RegisterComponent(const std::shared_ptr<Component>& component);
  void OnActivated(Object& object);
  void OnDeactivated(Object& object);
  void CreateAndEnable(Component& component);
  void DisableComponent(Component& component);
  void RequestDestroy(Object& object);
  void FinishDestroy(Object& object);
  void AddRoot(std::shared_ptr<Object> object);
  std::shared_ptr<Object> Detach(Object& object);
  void RunStartPass();
  void JoinPasses(const std::vector<Component*>& started);
  void RunPhysicsSteps();
  template <class Call>
  void RunPass(Component::Pass pass, Call&& call);
  template <class Call>
  void RunPassBetweenFrames(Component::Pass pass, Call&& call);
  void EndFrame();
  void PruneComponents();
  void SwapScene(int buildIndex);
  std::shared_ptr<Object> CopyTree(const Object& source);
  void TouchHierarchy() { ++hierarchyVersion_; }
  // A change at `changed`: its subtree version and those of the objects above it follow.
  void TouchHierarchy(Object& changed);

  Time time_;
  Input input_;
  Random random_;
  RoutineScheduler routines_{time_};
  TweenManager tweens_{time_};
  std::vector<std::shared_ptr<Object>> roots_;
  uint64_t nextSerial_ = 0;  // the creation order, the order of the frame's passes
  // Per pass, the started components that have not left it, in creation order. Objects own
  // their components; destroyed ones stay in destroyedComponents_ until the lists are pruned.
  std::array<std::vector<Component*>, Component::kPassCount> passMembers_;
  std::vector<std::shared_ptr<Component>> destroyedComponents_;
  // Components enabled before their start, in any order; some may since have started, been
  // disabled or destroyed.
  std::vector<Component*> startQueue_;
  // A component was destroyed or left a pass since the lists were last pruned.
  bool pruneDue_ = false;
  std::vector<std::weak_ptr<Component>> pendingCreation_;
  std::vector<std::weak_ptr<Object>> pendingDestroy_;
  std::map<int, SceneDefinition> scenes_;
  std::optional<int> pendingScene_;
  int activeScene_ = -1;
  std::string activeSceneName_;
  std::vector<WorldSystem*> systems_;
  std::map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> owned_;
  uint64_t hierarchyVersion_ = 0;
  int creationDepth_ = 0;
  double physicsAccumulator_ = 0;
  bool inFrame_ = false;
  bool buildingScene_ = false;
};

template <class T>
T* World::FindComponent() const {
  for (const auto& root : roots_)
    if (T* found = root->GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace rg
