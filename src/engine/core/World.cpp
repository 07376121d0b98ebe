/*
 * Owns the object tree and drives everything in it frame by frame. Step advances the clocks,
 * starts waiting components, then runs physics, frame callbacks, routines, tweens and late
 * callbacks, and ends with EndFrame, which carries out deferred destruction and scene changes.
 * Creation is batched between BeginCreation and EndCreation so that components get their first
 * callbacks only when the tree is built. Pass lists hold raw component pointers in creation order;
 * destroyed components stay in destroyedComponents_ until PruneComponents has taken them off those
 * lists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace rg {
namespace {

// Visits an object and every object below it that is active in its own right.
template <class Visit>
void ForEachActiveInTree(Object& top, Visit&& visit) {
  visit(top);
  for (int i = 0; i < top.childCount(); ++i) {
    Object* child = top.child(i);
    if (child->activeSelf()) ForEachActiveInTree(*child, visit);
  }
}

template <class Visit>
void ForEachInTree(Object& top, Visit&& visit) {
  visit(top);
  for (int i = 0; i < top.childCount(); ++i) ForEachInTree(*top.child(i), visit);
}

// The first active object, depth first, that `match` accepts.
template <class Match>
Object* FindFirstIn(Object& top, Match& match) {
  // An inactive object hides its whole subtree from the search.
  if (!top.activeSelf() || top.IsDestroyed()) return nullptr;
  if (match(top)) return &top;
  for (int i = 0; i < top.childCount(); ++i)
    if (Object* found = FindFirstIn(*top.child(i), match)) return found;
  return nullptr;
}

template <class Match>
Object* FindFirst(const std::vector<std::shared_ptr<Object>>& roots, Match&& match) {
  for (const auto& root : roots)
    if (Object* found = FindFirstIn(*root, match)) return found;
  return nullptr;
}

}  // namespace

World::World() = default;

// Components' OnDestroy may still reach the world: tear down while it is whole.
World::~World() {
  Clear();
}

void World::Clear() {
  // Walks a copy, because FinishDestroy takes each root out of roots_.
  for (auto& root : std::vector(roots_)) FinishDestroy(*root);
  roots_.clear();
  pendingDestroy_.clear();
  PruneComponents();
  TouchHierarchy();
}

void World::Step(float dt) {
  inFrame_ = true;
  // Applied before both clocks, so a stall of 2 seconds moves even the unscaled time on by only a
  // third of a second.
  dt = std::clamp(dt, 0.0f, Time::kMaximumDeltaTime);
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  RunStartPass();
  for (WorldSystem* s : systems_) s->BeforeFrame();
  RunPhysicsSteps();
  RunPass(Component::kFramePass, [](Component& c) { c.OnFrame(); });
  routines_.ResumeFrameWaits();
  tweens_.Update();
  RunPass(Component::kLateFramePass, [](Component& c) { c.OnLateFrame(); });
  for (WorldSystem* s : systems_) s->AfterFrame();
  routines_.ResumeEndOfFrameWaits();
  // Runs with inFrame_ still set, so objects that an OnDestroy asks to destroy are queued for the
  // next frame's end instead of going at once.
  EndFrame();
  inFrame_ = false;
}

void World::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void World::Advance(double seconds, float dt) {
  // The small margin keeps rounding in the summed clock from adding a step. dt must be above zero,
  // or the clock never reaches the end.
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end) Step(dt);
}

// As a walk of every component in creation order would: one enabled during the walk starts in
// it unless the walk has passed its place, and those created meanwhile wait for the next frame.
void World::RunStartPass() {
  if (startQueue_.empty()) return;
  // The standard heap keeps the largest element on top, so the comparison is reversed to bring up
  // the lowest serial.
  const auto later = [](const Component* a, const Component* b) { return a->serial_ > b->serial_; };
  std::vector<Component*> queue;  // a heap, the earliest created on top
  std::vector<Component*> waiting;
  std::vector<Component*> started;
  // Components created from here on get this serial or a higher one, which is how the loop knows
  // to leave them for the next frame.
  const uint64_t end = nextSerial_;
  uint64_t place = 0;
  for (;;) {
    for (Component* c : startQueue_) {  // what the last start enabled
      queue.push_back(c);
      std::push_heap(queue.begin(), queue.end(), later);
    }
    startQueue_.clear();
    if (queue.empty()) break;
    std::pop_heap(queue.begin(), queue.end(), later);
    Component* c = queue.back();
    queue.pop_back();
    // An entry can be stale: destroyed, already started through a second entry, or disabled since.
    // A disabled one is dropped, because CreateAndEnable queues it again when it is next enabled.
    if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
    // If component 7 enables 5 and 9 in its OnStart, 9 still starts in this pass, while 5 waits
    // for the next frame because the walk has passed its place.
    if (c->serial_ < place || c->serial_ >= end) {
      waiting.push_back(c);
      continue;
    }
    place = c->serial_;
    c->started_ = true;
    started.push_back(c);
    c->OnStart();
  }
  startQueue_ = std::move(waiting);
  // Only now do they enter the pass lists, so a component gets no pass callback before its
  // OnStart.
  JoinPasses(started);
}

void World::JoinPasses(const std::vector<Component*>& started) {
  if (started.empty()) return;
  const auto earlier = [](const Component* a, const Component* b) {
    return a->serial_ < b->serial_;
  };
  // Every list takes all of them, whether or not they belong to the pass; RunPass finds out those
  // that do not and has them pruned.
  for (auto& members : passMembers_) {
    const auto middle = static_cast<std::ptrdiff_t>(members.size());
    members.insert(members.end(), started.begin(), started.end());
    // Both halves are already sorted by serial, started because the walk only moves forward, so a
    // merge is enough to keep creation order.
    std::inplace_merge(members.begin(), members.begin() + middle, members.end(), earlier);
  }
}

void World::RunPhysicsSteps() {
  physicsAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  // Runs as many fixed steps as the scaled time has paid for and carries the rest over. From an
  // empty accumulator, frames of 1/60 s with a step of 0.02 give no step, then one, then one, with
  // 0.01 left. The tolerance lets a sum that rounding left just short of a step still count.
  while (physicsAccumulator_ >= step * (1 - 1e-4)) {
    physicsAccumulator_ -= step;
    time_.fixedTime += step;
    RunPass(Component::kPhysicsStepPass, [](Component& c) { c.OnPhysicsStep(); });
    for (WorldSystem* s : systems_) s->AfterPhysicsStep(time_.fixedDeltaTime);
  }
}

// Raw pointers are safe here: inside a frame nothing is freed before EndFrame,
// and destroyedComponents_ keeps destroyed members alive until they are pruned.
template <class Call>
void World::RunPass(Component::Pass pass, Call&& call) {
  std::vector<Component*>& members = passMembers_[pass];
  const size_t n = members.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = members[i];
    if (!c->enableCalled_ || c->destroyed_) continue;
    call(*c);
    // Asked after the call. The entry stays in the list until PruneComponents, so the indices of
    // this loop do not shift.
    if (!c->InPass(pass)) pruneDue_ = true;
  }
}

void World::PruneComponents() {
  if (!pruneDue_) return;
  pruneDue_ = false;
  std::erase_if(startQueue_, [](const Component* c) { return c->destroyed_; });
  for (size_t pass = 0; pass < passMembers_.size(); ++pass)
    std::erase_if(passMembers_[pass], [pass](const Component* c) {
      return c->destroyed_ || !c->InPass(static_cast<Component::Pass>(pass));
    });
  // No list points to them now. Freed outside the member, which their destructors may reach.
  auto freed = std::move(destroyedComponents_);
  destroyedComponents_.clear();
}

void World::EndFrame() {
  input_.EndFrame();
  // Moved out first, because an OnDestroy may request more destruction and would otherwise grow
  // the list being walked.
  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& weak : pending)
    if (auto o = weak.lock()) FinishDestroy(*o);
  PruneComponents();
  if (pendingScene_) {
    const int index = *pendingScene_;
    // Reset before the swap, so that a load requested while the new scene is built is kept for the
    // next frame.
    pendingScene_.reset();
    SwapScene(index);
  }
}

Object& World::CreateObject(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(*this, std::move(name));
  Object& result = *object;
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  // Must follow the linking, since it climbs the parent pointers to mark the ancestors as changed
  // too.
  TouchHierarchy(result);
  return result;
}

Object& World::Instantiate(const Template& recipe, Vec3 position, Quat rotation, Object* parent) {
  BeginCreation();
  Object& root = CreateObject(recipe.name, parent);
  if (recipe.build) recipe.build(root);
  // Set after build, so it overrides a root pose set there, and before EndCreation, so OnCreate
  // already sees the final place.
  root.transform().SetPositionAndRotation(position, rotation);
  EndCreation();
  return root;
}

Object& World::Instantiate(const Template& recipe, Object* parent) {
  BeginCreation();
  Object& root = CreateObject(recipe.name, parent);
  if (recipe.build) recipe.build(root);
  EndCreation();
  return root;
}

std::shared_ptr<Object> World::CopyTree(const Object& source) {
  auto copy = std::make_shared<Object>(*this, source.name());
  copy->tag_ = source.tag_;
  copy->layer_ = source.layer_;
  copy->activeSelf_ = source.activeSelf_;
  copy->transform_.SetLocalPosition(source.transform_.localPosition());
  copy->transform_.SetLocalRotation(source.transform_.localRotation());
  copy->transform_.SetLocalScale(source.transform_.localScale());
  for (const auto& c : source.components_)
    if (auto clone = c->Clone()) {
      clone->enabled_ = c->enabled_;
      // Needed before RegisterComponent, which reaches the hierarchy through the component's
      // object.
      clone->object_ = copy.get();
      copy->components_.push_back(clone);
      RegisterComponent(clone);
    }
  for (const auto& child : source.children_) {
    auto childCopy = CopyTree(*child);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

Object& World::Copy(const Object& source, Object* parent) {
  BeginCreation();
  // CopyTree copies local values, which would mean another place under a different parent. The
  // world pose is read here and set again once the copy is linked.
  const Vec3 position = source.transform().position();
  const Quat rotation = source.transform().rotation();
  auto copy = CopyTree(source);
  Object& result = *copy;
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  TouchHierarchy(result);
  result.transform().SetPositionAndRotation(position, rotation);
  EndCreation();
  return result;
}

void World::TouchHierarchy(Object& changed) {
  TouchHierarchy();
  for (Object* o = &changed; o; o = o->parent_) o->subtreeVersion_ = hierarchyVersion_;
}

void World::RegisterComponent(const std::shared_ptr<Component>& component) {
  // Serials only rise, and they fix the order of the start pass and the pass lists.
  component->serial_ = nextSerial_++;
  TouchHierarchy(component->object());
  if (creationDepth_ > 0) pendingCreation_.push_back(component);
}

void World::EndCreation() {
  // Batches nest: only the outermost end runs the callbacks, so a template built inside a scene
  // waits for the whole scene.
  if (--creationDepth_ > 0) return;
  // Taken out of the member, because callbacks may open batches of their own that fill and empty
  // the list again.
  auto batch = std::move(pendingCreation_);
  pendingCreation_.clear();
  for (auto& weak : batch) {
    auto c = weak.lock();
    if (c && !c->created_ && !c->destroyed_ && c->object().activeInHierarchy()) {
      c->created_ = true;
      c->OnCreate();
    }
  }
  // A second loop, so every OnCreate of the batch comes before the OnEnable calls made here: for A
  // and B the order is create A, create B, enable A, enable B. The weak pointers cover components
  // freed by a callback in between.
  for (auto& weak : batch) {
    auto c = weak.lock();
    if (c && c->created_) CreateAndEnable(*c);
  }
}

void World::CreateAndEnable(Component& c) {
  // While a batch is open the call is only noted; EndCreation comes back to it.
  if (creationDepth_ > 0) {
    pendingCreation_.push_back(c.weak_from_this());
    return;
  }
  if (c.destroyed_ || !c.object().activeInHierarchy()) return;
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  // Checked anew, because OnCreate may have disabled, destroyed or deactivated the component, or
  // already caused it to be enabled.
  if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.object().activeInHierarchy()) {
    // Set before OnEnable, so a nested call cannot enable it twice.
    c.enableCalled_ = true;
    if (!c.started_) startQueue_.push_back(&c);
    c.OnEnable();
  }
}

void World::DisableComponent(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  // Stops routines even if the component was not enabled, since it may have started some all the
  // same.
  c.StopAllRoutines();
}

void World::OnActivated(Object& object) {
  // Collected before any callback runs, because callbacks may add, move or remove objects during
  // the walk.
  std::vector<std::weak_ptr<Component>> reached;
  ForEachActiveInTree(object, [&](Object& o) {
    for (auto& c : o.components_) reached.push_back(c);
  });
  for (auto& weak : reached)
    if (auto c = weak.lock()) CreateAndEnable(*c);
}

void World::OnDeactivated(Object& object) {
  std::vector<std::weak_ptr<Component>> reached;
  ForEachActiveInTree(object, [&](Object& o) {
    for (auto& c : o.components_) reached.push_back(c);
  });
  for (auto& weak : reached)
    if (auto c = weak.lock()) DisableComponent(*c);
}

void World::RequestDestroy(Object& object) {
  // A repeated request is ignored, so an object is queued and announced to the systems once.
  if (object.destroyPending_ || object.destroyed_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(object.weak_from_this());
  for (WorldSystem* s : systems_) s->OnDestroyRequested(object);
  // Outside a frame (building a scene, a test) the object goes at once,
  // unless a creation batch is still running.
  if (!inFrame_ && creationDepth_ == 0) {
    // Takes the whole queue, including requests held back earlier by a frame or a creation batch.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& weak : pending)
      if (auto o = weak.lock()) FinishDestroy(*o);
  }
}

void World::FinishDestroy(Object& object) {
  if (object.destroyed_) return;
  // Detach drops the tree's owning pointer, and this one keeps the object alive until the function
  // returns.
  auto keepAlive = object.shared_from_this();
  // Comes first, so an enabled component gets OnDisable before OnDestroy.
  if (object.activeInHierarchy()) OnDeactivated(object);
  std::vector<std::shared_ptr<Component>> reached;
  ForEachInTree(object, [&](Object& o) {
    for (auto& c : o.components_) reached.push_back(c);
  });
  for (auto& c : reached) {
    c->StopAllRoutines();
    // A component that never had its OnCreate gets no OnDestroy either.
    if (c->created_) c->OnDestroy();
  }
  // The flags are set only after the OnDestroy calls, and by a new walk, so that components added
  // by those callbacks are marked and kept for pruning too.
  ForEachInTree(object, [&](Object& o) {
    o.destroyed_ = true;
    for (auto& c : o.components_) {
      c->destroyed_ = true;
      destroyedComponents_.push_back(c);
    }
  });
  pruneDue_ = true;
  TouchHierarchy(object);
  Detach(object);
}

std::shared_ptr<Object> World::Detach(Object& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& o) { return o.get() == &object; });
  // Null means the object was in neither its parent's list nor the roots, for instance because a
  // callback detached it already.
  if (it == siblings.end()) return nullptr;
  TouchHierarchy(object);  // on the way up from where it was
  std::shared_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  return self;
}

void World::AddRoot(std::shared_ptr<Object> object) {
  object->parent_ = nullptr;
  TouchHierarchy(*object);
  roots_.push_back(std::move(object));
}

Object* World::FindWithTag(std::string_view tag) const {
  return FindFirst(roots_, [&](const Object& o) { return o.tag() == tag; });
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> found;
  FindFirst(roots_, [&](const Object& o) {
    if (o.tag() == tag) found.push_back(const_cast<Object*>(&o));
    // Refusing every object keeps the search going through the whole active tree while the matches
    // are collected.
    return false;
  });
  return found;
}

Object* World::FindByName(std::string_view name) const {
  return FindFirst(roots_, [&](const Object& o) { return o.name() == name; });
}

void World::RegisterScene(SceneDefinition scene) {
  const int index = scene.buildIndex;
  // A later scene with the same build index replaces the earlier one.
  scenes_[index] = std::move(scene);
}

const SceneDefinition* World::SceneAt(int buildIndex) const {
  auto it = scenes_.find(buildIndex);
  return it == scenes_.end() ? nullptr : &it->second;
}

void World::LoadScene(int buildIndex) {
  // A scene's components may ask for another scene while it is being built; that load waits
  // for the end of the next frame instead of tearing down the scene under construction.
  if (inFrame_ || buildingScene_)
    pendingScene_ = buildIndex;
  else
    SwapScene(buildIndex);
}

void World::SwapScene(int buildIndex) {
  const SceneDefinition* scene = SceneAt(buildIndex);
  // An unknown index is logged and leaves the current scene as it is, because nothing has been
  // torn down yet.
  if (!scene) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  for (auto& root : std::vector(roots_))
    if (!root->keptAcrossLoads_) FinishDestroy(*root);
  PruneComponents();
  activeScene_ = buildIndex;
  activeSceneName_ = scene->name;
  buildingScene_ = true;
  // One batch spans the whole build, so components get OnCreate when all the scene's objects
  // exist.
  BeginCreation();
  scene->build(*this);
  EndCreation();
  buildingScene_ = false;
}

void World::KeepAcrossLoads(Object& object) {
  // SwapScene looks at the flag on roots only, so the object has to become a root to survive.
  if (object.parent()) object.SetParent(nullptr, true);
  object.keptAcrossLoads_ = true;
}

// Like a frame, such a pass defers destruction, so it never sees its list change under it.
template <class Call>
void World::RunPassBetweenFrames(Component::Pass pass, Call&& call) {
  const bool wasInFrame = inFrame_;
  inFrame_ = true;
  RunPass(pass, std::forward<Call>(call));
  // Restores the earlier value instead of clearing it, so a call from within a frame does not end
  // that frame's deferral. Destruction queued here waits for a later EndFrame or the next
  // immediate request.
  inFrame_ = wasInFrame;
}

void World::NotifyApplicationPause(bool paused) {
  RunPassBetweenFrames(Component::kPausePass,
                       [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::PrepareRender() {
  RunPassBetweenFrames(Component::kBeforeRenderPass, [](Component& c) { c.OnBeforeRender(); });
}

void World::RemoveSystem(WorldSystem* system) {
  std::erase(systems_, system);
}

}  // namespace rg
