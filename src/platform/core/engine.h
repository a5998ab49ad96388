// The engine: the scene's root nodes, time, the frame in its fixed order, scheduled calls,
// routines, named messages, scene loading, and the modules (input, tweens, drawing, ...) that
// take part in the frame.
//
// Frame order:
//   1. input and pointer events (modules, phase kInput), then the physics step (kPhysics)
//   2. first runs of components waiting for one
//   3. scheduled calls that are due
//   4. frame steps
//   5. routines waiting on time, next frame or a condition
//   6. tweens, then animations (phases kTweens, kAnimations)
//   7. late frame steps, then first runs of components that became live during this frame
//   8. drawing (phase kRender), end-of-frame routines, then phase kAfterFrame (screen capture)
//   9. destroys take effect; a requested scene load replaces the scene
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/call_arg.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lip {

class Component;

enum class FramePhase { kInput, kPhysics, kTweens, kAnimations, kRender, kAfterFrame };

class Engine;

// Where a module steps within each phase of the frame. Modules step in this order whatever order
// they were made in, so the frame is the same whichever scene used which module first.
enum class ModuleSlot {
  kDevice,           // input sampling, the sound clock, captures of the last frame delivered
  kInterfaceEvents,  // user-interface pointer events and clicks
  kColliderEvents,   // collider pointer events, after the interface's
  kPhysics,
  kTweens,
  kAnimations,
  kDrawTiming,  // marks the start of drawing, before the draw list is built
  kDrawing,
  kOther,
};

// A part of the engine that takes part in the frame. Made on first use through Engine::Module<T>().
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual ModuleSlot slot() const { return ModuleSlot::kOther; }
  virtual void Step(FramePhase) {}
  // The scene is about to be replaced (everything not kept alive is going).
  virtual void OnSceneUnload() {}
};

// Builds scenes by name from content; the build table gives each scene its index.
class SceneCatalog {
 public:
  virtual ~SceneCatalog() = default;
  virtual int IndexOf(std::string_view name) const = 0;  // -1 when unknown
  virtual std::string NameOf(int index) const = 0;       // "" when unknown
  // The root nodes of the scene, detached and not yet live; empty when it cannot be built.
  virtual std::vector<std::unique_ptr<Node>> Build(std::string_view name) = 0;
};

struct FrameTime {
  float deltaTime = 0;          // scaled
  float unscaledDeltaTime = 0;  // real
  double time = 0;              // game time (scaled)
  double realtime = 0;          // real time since start
  float timeScale = 1;
  uint64_t frameCount = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process; asserts that one exists.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame of the given real length (seconds).
  void Frame(float realDelta);
  // Several frames of a fixed length.
  void RunFrames(int count, float realDelta = 1.0f / 60.0f);

  // Time.
  const FrameTime& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  // The scene: its roots in order (kept-alive roots first).
  std::vector<Node*> Roots() const;
  // A new, empty root node of the current scene (live if active).
  Node* CreateNode(std::string name);
  // Adds a detached tree as a root of the scene (or under parent) and brings it to life.
  Node* Attach(std::unique_ptr<Node> tree, Node* parent = nullptr);
  // A copy of a node tree (a template, or a live node), placed under parent or as a root.
  // Create and activate of its components run inside this call.
  Node* Instantiate(const Node& original, Node* parent = nullptr);
  // Deactivate and destroy run now; the node leaves the tree at the end of the frame.
  void Destroy(Node* node);
  void Destroy(Component* component);
  // The node survives scene loads (it must be a root).
  void KeepAlive(Node* node);
  // A node by path of names from a root ("root/child"), first match in tree order.
  Node* FindNode(std::string_view path) const;

  // Scenes.
  void SetSceneCatalog(std::shared_ptr<SceneCatalog> catalog) { catalog_ = std::move(catalog); }
  SceneCatalog* sceneCatalog() const { return catalog_.get(); }
  // Requests take effect at the end of the frame; the last request of a frame wins.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads at once (start-up, tests).
  bool LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return sceneName_; }
  int activeSceneIndex() const { return sceneIndex_; }
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  uint64_t scenesLoaded() const { return scenesLoaded_; }

  // Named messages: every component of the node that has the operation, enabled or not.
  void SendMessage(Node* node, std::string_view op, const CallArg& arg = {});

  // Modules.
  template <typename T>
  T& Module() {
    auto it = modules_.find(typeid(T));
    if (it != modules_.end()) return static_cast<T&>(*it->second);
    T* m;
    if constexpr (std::is_constructible_v<T, Engine&>)
      m = new T(*this);
    else
      m = new T();
    AddModule(typeid(T), std::unique_ptr<EngineModule>(m));
    return *m;
  }
  template <typename T>
  T* FindModule() const {
    auto it = modules_.find(typeid(T));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void AddModule(std::type_index key, std::unique_ptr<EngineModule> module);

  // Scheduled calls (used through Component::Invoke and friends).
  void ScheduleCall(Component* target, std::string_view op, float delay, float rate);
  void CancelCalls(const Component* target, std::string_view op);  // "" cancels all of the target
  bool HasCall(const Component* target, std::string_view op) const;
  size_t pendingCallCount() const;

  // Routines (used through Component::StartRoutine).
  uint64_t StartRoutine(Component* owner, Routine routine);
  void StopRoutine(uint64_t id);
  void StopRoutines(const Component* owner);
  size_t runningRoutineCount() const;

  // Root bookkeeping (used by Node when it changes parents).
  std::unique_ptr<Node> DetachRoot(Node* root);
  void AdoptRoot(std::unique_ptr<Node> root);

  // Lifecycle bookkeeping (used by Node and Component).
  void OnBecameLive(Component* c);
  void OnStoppedLive(Component* c);
  void QueueFirstRun(Component* c);
  size_t liveComponentCount() const;

 private:
  struct ScheduledCall {
    double due;
    uint64_t seq;
    Handle<Component> target;
    std::string op;
    float rate;
    bool cancelled = false;
  };
  struct RunningRoutine {
    uint64_t id;
    Handle<Component> owner;
    Routine::Handle handle;
  };

  void RunFirstRuns();
  void RunScheduledCalls();
  void RunFrameSteps(bool late);
  void RunRoutines(bool endOfFrame);
  bool ResumeRoutine(RunningRoutine& r);  // false when the routine has finished
  void StepModules(FramePhase phase);
  void FlushDestroyed();
  void ApplySceneLoad();
  void UnloadScene();
  void DestroyTree(Node* node);
  void RetireTree(Node* node);
  void CompactLive();

  FrameTime time_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Node*> pendingRemoval_;
  std::vector<Handle<Node>> componentSweep_;  // nodes that lost a component destroyed alone

  std::vector<Component*> live_;
  size_t liveHoles_ = 0;
  std::vector<Handle<Component>> firstRunQueue_;

  std::vector<ScheduledCall> calls_;
  uint64_t callSeq_ = 0;

  std::vector<RunningRoutine> routines_;
  uint64_t routineSeq_ = 0;
  std::vector<uint64_t> resuming_;  // routines running right now (a routine may start another)

  std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> moduleOrder_;  // by slot, then by when they were made

  std::shared_ptr<SceneCatalog> catalog_;
  std::optional<std::string> pendingScene_;
  std::string sceneName_;
  int sceneIndex_ = -1;
  uint64_t scenesLoaded_ = 0;
  bool inFrame_ = false;
};

}  // namespace lip
