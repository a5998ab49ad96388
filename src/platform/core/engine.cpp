#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/component.h"
#include "platform/core/core_state.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"

namespace lip {

Engine::Engine() {
  assert(!CoreShared().current && "Only one engine may exist at a time; destroy the previous one first.");
  CoreShared().current = this;
}

Engine::~Engine() {
  UnloadScene();
  for (size_t i = 0; i < roots_.size(); ++i) Destroy(roots_[i].get());
  FlushDestroyed();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  moduleOrder_.clear();
  modules_.clear();
  if (CoreShared().current == this) CoreShared().current = nullptr;
}

Engine& Engine::Current() {
  assert(CoreShared().current && "No engine exists; create an Engine first.");
  return *CoreShared().current;
}

Engine* Engine::CurrentOrNull() { return CoreShared().current; }

// The frame ---------------------------------------------------------------------------------

void Engine::Frame(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  inFrame_ = true;
  time_.unscaledDeltaTime = realDelta;
  // Only game time is scaled: a real delta of 0.02 at timeScale 0.5 adds 0.01 to time and 0.02 to
  // realtime.
  time_.deltaTime = realDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realtime += realDelta;
  ++time_.frameCount;

  StepModules(FramePhase::kInput);
  StepModules(FramePhase::kPhysics);
  RunFirstRuns();
  RunScheduledCalls();
  RunFrameSteps(false);
  RunRoutines(false);
  StepModules(FramePhase::kTweens);
  StepModules(FramePhase::kAnimations);
  RunFrameSteps(true);
  RunFirstRuns();
  StepModules(FramePhase::kRender);
  RunRoutines(true);
  StepModules(FramePhase::kAfterFrame);
  // Slots may move here because the passes over live_ for this frame are over.
  CompactLive();
  FlushDestroyed();
  inFrame_ = false;
  // Comes last because it destroys the old scene's nodes, which the steps above may still be
  // using.
  ApplySceneLoad();
}

void Engine::RunFrames(int count, float realDelta) {
  for (int i = 0; i < count; ++i) Frame(realDelta);
}

void Engine::StepModules(FramePhase phase) {
  // Goes by index because a step that first uses a module inserts into moduleOrder_, which would
  // invalidate iterators.
  for (size_t i = 0; i < moduleOrder_.size(); ++i) moduleOrder_[i]->Step(phase);
}

void Engine::AddModule(std::type_index key, std::unique_ptr<EngineModule> module) {
  const ModuleSlot slot = module->slot();
  // upper_bound places a module after those of an equal slot, so ties keep creation order: adding
  // kTweens to kDevice, kTweens, kDrawing puts it third.
  auto at = std::upper_bound(moduleOrder_.begin(), moduleOrder_.end(), slot,
                             [](ModuleSlot s, const EngineModule* m) { return s < m->slot(); });
  moduleOrder_.insert(at, module.get());
  modules_[key] = std::move(module);
}

// Lifecycle bookkeeping ---------------------------------------------------------------------

void Engine::OnBecameLive(Component* c) {
  c->liveSlot_ = static_cast<int>(live_.size());
  live_.push_back(c);
}

// Leaves a hole instead of erasing, so the other components keep their slots and a running
// RunFrameSteps neither skips nor repeats one. The slot is checked against c first, so a second
// call does nothing.
void Engine::OnStoppedLive(Component* c) {
  if (c->liveSlot_ >= 0 && c->liveSlot_ < static_cast<int>(live_.size()) && live_[c->liveSlot_] == c) {
    live_[c->liveSlot_] = nullptr;
    ++liveHoles_;
  }
  c->liveSlot_ = -1;
}

// Closes the holes in place and keeps the order: A, null, C becomes A, C, and C's slot changes
// from 2 to 1.
void Engine::CompactLive() {
  if (liveHoles_ == 0) return;
  size_t out = 0;
  for (Component* c : live_) {
    if (!c) continue;
    c->liveSlot_ = static_cast<int>(out);
    live_[out++] = c;
  }
  live_.resize(out);
  liveHoles_ = 0;
}

size_t Engine::liveComponentCount() const { return live_.size() - liveHoles_; }

// The flag keeps a component from being queued twice while it waits; RunFirstRuns clears it.
void Engine::QueueFirstRun(Component* c) {
  if (c->firstRunQueued_) return;
  c->firstRunQueued_ = true;
  firstRunQueue_.push_back(c);
}

void Engine::RunFirstRuns() {
  // A first run may bring more components to life; they run in the same pass.
  while (!firstRunQueue_.empty()) {
    std::vector<Handle<Component>> batch;
    // Swapping empties the member queue, so components queued by OnFirstRun land in a fresh batch
    // and do not disturb this loop.
    batch.swap(firstRunQueue_);
    for (const auto& h : batch) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared before the checks below, so a component skipped because it is not live can be
      // queued again.
      c->firstRunQueued_ = false;
      if (c->firstRunDone_ || !c->live_) continue;  // queued again when it becomes live
      // Set before the call, so a component that gets requeued from within its own first run does
      // not run it twice.
      c->firstRunDone_ = true;
      c->OnFirstRun();
    }
  }
}

void Engine::RunFrameSteps(bool late) {
  // The count is taken once: components that become live during the pass are appended past it and
  // wait for a later pass. live_ is indexed afresh each time because appending may reallocate it.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (!c || !c->live_ || !c->firstRunDone_) continue;
    if (late)
      c->OnLateFrame();
    else
      c->OnFrame();
  }
}

// Scheduled calls ---------------------------------------------------------------------------

void Engine::ScheduleCall(Component* target, std::string_view op, float delay, float rate) {
  if (rate < 0 || (rate > 0 && rate <= 0.00001f)) {
    LogError("repeating call {} on \"{}\" has rate {}: use 0 for one call or a rate above 0.00001", op,
             target->name(), rate);
    return;
  }
  // Checked when scheduling, since RunScheduledCalls later invokes the operation by name alone and
  // has no argument to give.
  const OpInfo* info = target->type().FindOp(op);
  if (!info || info->arg != ArgKind::kNone) {
    LogWarning("scheduled call {} on {} of \"{}\": no such operation without an argument", op,
               target->type().name, target->name());
    return;
  }
  // Due in game time, with a negative delay counted as 0: at time 10, a delay of -2 is due at 10.
  // The sequence number orders calls due at the same moment.
  calls_.push_back({time_.time + std::max(0.0f, delay), ++callSeq_, target, std::string(op), rate});
}

// Only marks the calls. RunScheduledCalls may be holding indices into calls_, and erasing here
// would shift them.
void Engine::CancelCalls(const Component* target, std::string_view op) {
  for (auto& c : calls_)
    if (c.target.id() == target->id() && (op.empty() || c.op == op)) c.cancelled = true;
}

// A one-time call is marked cancelled before it runs, so from inside it this no longer reports it;
// a repeating call still counts.
bool Engine::HasCall(const Component* target, std::string_view op) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.target.id() == target->id() && (op.empty() || c.op == op)) return true;
  return false;
}

size_t Engine::pendingCallCount() const {
  size_t n = 0;
  for (const auto& c : calls_) n += c.cancelled ? 0 : 1;
  return n;
}

void Engine::RunScheduledCalls() {
  // At timeScale 0 no call runs, even one already due; only the clean-up at the end takes place.
  if (time_.timeScale > 0) {
    // Calls queued while this pass runs wait for the next pass, even when due now.
    const uint64_t cutoff = callSeq_;
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i) {
      const auto& c = calls_[i];
      if (!c.cancelled && c.seq <= cutoff && c.due <= time_.time) due.push_back(i);
    }
    // Earliest due first, then in the order they were scheduled.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
      return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
    });
    for (size_t i : due) {
      // An earlier call in this pass may have cancelled this one.
      if (calls_[i].cancelled) continue;
      Component* target = calls_[i].target.get();
      if (!target) {
        calls_[i].cancelled = true;
        continue;
      }
      // Copied because the operation may schedule more calls and reallocate calls_.
      std::string op = calls_[i].op;
      // A repeating call runs at most once per pass and catches up over later frames: due at 1.0
      // with rate 0.1 at time 1.5, it runs once and is next due at about 1.1.
      if (calls_[i].rate > 0)
        calls_[i].due += calls_[i].rate;  // advance before the call, so the call may cancel itself
      else
        calls_[i].cancelled = true;
      CallOperation(*target, op);
    }
  }
  std::erase_if(calls_, [](const ScheduledCall& c) { return c.cancelled || !c.target; });
}

// Routines ----------------------------------------------------------------------------------

double detail::RoutineGameTime() { return Engine::Current().time().time; }
double detail::RoutineRealTime() { return Engine::Current().time().realtime; }
uint64_t detail::RoutineFrame() { return Engine::Current().time().frameCount; }

// Logs the exception and lets it go no further, so a failing routine ends without breaking the
// frame.
void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    // Rethrows the exception being handled, to tell standard exceptions from others.
    throw;
  } catch (const std::exception& e) {
    LogError("routine failed: {}", e.what());
  } catch (...) {
    LogError("routine failed");
  }
}

// Returns 0 when the routine was refused, was empty, or already ended in its first stretch;
// otherwise an id for StopRoutine.
uint64_t Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner->node() || !owner->node()->activeInHierarchy()) {
    LogWarning("routine of {} not started: node \"{}\" is inactive", owner->type().name, owner->name());
    return 0;
  }
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  uint64_t id = ++routineSeq_;
  routines_.push_back({id, owner, h});
  // Runs synchronously up to its first wait.
  RunningRoutine copy = routines_.back();
  if (!ResumeRoutine(copy)) return 0;
  return id;
}

// Runs the routine to its next wait. The handle is kept locally because StopRoutine may clear the
// stored one meanwhile.
bool Engine::ResumeRoutine(RunningRoutine& r) {
  Routine::Handle h = r.handle;
  h.promise().wait = {};
  // A stack, because a routine may start another, which then runs nested inside it.
  resuming_.push_back(r.id);
  h.resume();
  resuming_.pop_back();
  // Find it again: the routine may have started others, or stopped itself.
  auto it =
      std::find_if(routines_.begin(), routines_.end(), [&](const RunningRoutine& x) { return x.id == r.id; });
  bool stopped = it == routines_.end() || !it->handle;
  if (h.done() || stopped) {
    // The coroutine is suspended by now, so it can be destroyed; destroying it while it was
    // executing would be undefined behaviour.
    h.destroy();
    if (it != routines_.end()) it->handle = nullptr;
    return false;
  }
  return true;
}

void Engine::StopRoutine(uint64_t id) {
  for (auto& r : routines_)
    if (r.id == id && r.handle) {
      // A routine that stops itself (or an outer one) is destroyed by ResumeRoutine once it suspends.
      if (std::find(resuming_.begin(), resuming_.end(), id) == resuming_.end()) r.handle.destroy();
      // The empty entry stays until RunRoutines sweeps it, so loops over routines_ keep their
      // indices.
      r.handle = nullptr;
    }
}

void Engine::StopRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (r.handle && r.owner.id() == owner->id()) StopRoutine(r.id);
}

size_t Engine::runningRoutineCount() const {
  size_t n = 0;
  for (const auto& r : routines_) n += r.handle ? 1 : 0;
  return n;
}

void Engine::RunRoutines(bool endOfFrame) {
  // Routines started during this pass lie beyond n and are not visited again by it.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, since resuming may grow routines_ and move its entries.
    RunningRoutine r = routines_[i];
    if (!r.handle) continue;
    if (!r.owner) {
      StopRoutine(r.id);
      continue;
    }
    const WaitState& w = r.handle.promise().wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == WaitKind::kEndOfFrame;
    } else if (w.sinceFrame < time_.frameCount) {
      // Reached only in a frame after the wait's sinceFrame: a wait with sinceFrame 10 can end in
      // frame 11 at the earliest.
      switch (w.kind) {
        case WaitKind::kNone:
        case WaitKind::kNextFrame: ready = w.kind == WaitKind::kNextFrame; break;
        // Waits in game seconds hold while the game is paused, even if the time has been reached;
        // real-time waits do not.
        case WaitKind::kSeconds: ready = time_.timeScale > 0 && time_.time >= w.until; break;
        case WaitKind::kRealSeconds: ready = time_.realtime >= w.until; break;
        // A missing condition counts as met.
        case WaitKind::kUntil: ready = !w.condition || w.condition(); break;
        case WaitKind::kEndOfFrame: break;
      }
    }
    if (ready) ResumeRoutine(r);
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// Nodes and scenes --------------------------------------------------------------------------

std::vector<Node*> Engine::Roots() const {
  std::vector<Node*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_)
    if (!r->destroyed_) out.push_back(r.get());
  return out;
}

Node* Engine::CreateNode(std::string name) { return Attach(std::make_unique<Node>(std::move(name))); }

// Hands ownership to the caller and drops the engine link and keep-alive flag; null if the node is
// not a root.
std::unique_ptr<Node> Engine::DetachRoot(Node* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == root) {
      std::unique_ptr<Node> owned = std::move(*it);
      roots_.erase(it);
      owned->engine_ = nullptr;
      owned->keepAlive_ = false;
      return owned;
    }
  }
  return nullptr;
}

// Only places the tree; the caller must bring it to life, as Attach and LoadSceneNow do.
void Engine::AdoptRoot(std::unique_ptr<Node> root) {
  root->parent_ = nullptr;
  root->engine_ = this;
  roots_.push_back(std::move(root));
}

Node* Engine::Attach(std::unique_ptr<Node> tree, Node* parent) {
  if (!tree) return nullptr;
  if (parent) return parent->AdoptChild(std::move(tree));
  Node* n = tree.get();
  AdoptRoot(std::move(tree));
  if (n->activeInHierarchy()) Lifecycle::Enliven(n, *this);
  return n;
}

Node* Engine::Instantiate(const Node& original, Node* parent) { return Attach(original.CloneTree(), parent); }

// The node is deactivated, marked, and has its components and children finished before it is
// retired, so handles to it still resolve during those steps.
void Engine::DestroyTree(Node* node) {
  if (node->destroyed_) return;
  if (node->activeInHierarchy()) Lifecycle::Deaden(node, *this);
  node->destroyed_ = true;
  for (auto& c : node->components_) Lifecycle::Finish(c.get(), *this);
  for (auto& child : node->children_) DestroyTree(child.get());
  RetireTree(node);
}

// Handles read as none from the moment of destruction; memory goes at the end of the frame.
void Engine::RetireTree(Node* node) {
  // Children are not handled here; each is retired by its own DestroyTree call.
  for (auto& c : node->components_) c->Retire();
  node->Retire();
}

void Engine::Destroy(Node* node) {
  if (!node || node->destroyed_) return;
  DestroyTree(node);
  // One entry stands for the whole subtree.
  pendingRemoval_.push_back(node);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  Lifecycle::Finish(component, *this);
  component->Retire();
  if (component->node()) componentSweep_.push_back(component->node());
}

void Engine::FlushDestroyed() {
  // Components destroyed alone leave their nodes here (a node that went too takes them with it).
  std::vector<Handle<Node>> sweep;
  // Swapped out, so anything destroyed while this runs is queued for the next flush.
  sweep.swap(componentSweep_);
  for (const Handle<Node>& h : sweep)
    if (Node* n = h.get())
      std::erase_if(n->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });

  if (pendingRemoval_.empty()) return;
  std::vector<Node*> pending;
  pending.swap(pendingRemoval_);
  // Only the topmost destroyed nodes are removed; their subtrees go with them.
  std::vector<Node*> tops;
  // If child B and then its parent A were destroyed, only A is kept. Freeing A frees B, so B's
  // pointer must not be used afterwards. The list is complete before anything is freed.
  for (Node* n : pending) {
    bool coveredByAncestor = false;
    for (Node* p = n->parent_; p; p = p->parent_)
      if (p->destroyed_) coveredByAncestor = true;
    if (!coveredByAncestor && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
  }
  for (Node* n : tops) {
    std::unique_ptr<Node> owned = n->parent_ ? n->parent_->DetachChild(n) : DetachRoot(n);
    owned.reset();
  }
}

void Engine::KeepAlive(Node* node) {
  if (!node) return;
  if (node->parent_) {
    LogWarning("only a root node can be kept alive across scenes: \"{}\"", node->Path());
    return;
  }
  node->keepAlive_ = true;
}

Node* Engine::FindNode(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // "/menu/panel/ok" gives first "menu" and rest "panel/ok". If one root named "menu" lacks the
  // rest, the next root of that name is tried.
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& r : roots_)
    if (!r->destroyed_ && r->name() == first)
      if (Node* found = r->Find(rest)) return found;
  return nullptr;
}

void Engine::SendMessage(Node* node, std::string_view op, const CallArg& arg) {
  if (!node || !node->activeInHierarchy()) return;
  // Collected up front as handles, because an operation may add or destroy components of this
  // node.
  std::vector<Handle<Component>> receivers;
  for (const auto& c : node->components_)
    if (!c->destroyed_ && c->type().FindOp(op)) receivers.push_back(c.get());
  if (receivers.empty()) {
    LogWarning("message {} has no receiver on \"{}\"", op, node->Path());
    return;
  }
  for (const auto& h : receivers)
    if (Component* c = h.get()) CallOperation(*c, op, arg);
}

void Engine::LoadScene(std::string_view name) {
  if (pendingScene_) LogInfo("scene load of \"{}\" dropped for \"{}\"", *pendingScene_, name);
  pendingScene_ = std::string(name);
}

// Turned into a name at once; an unknown index leaves an earlier request in place.
void Engine::LoadScene(int buildIndex) {
  std::string name = catalog_ ? catalog_->NameOf(buildIndex) : std::string();
  if (name.empty()) {
    LogError("no scene with build index {}", buildIndex);
    return;
  }
  LoadScene(name);
}

void Engine::ApplySceneLoad() {
  if (!pendingScene_) return;
  std::string name = std::move(*pendingScene_);
  // Cleared before loading, so a load requested by the new scene's first runs is kept for the next
  // frame.
  pendingScene_.reset();
  LoadSceneNow(name);
}

void Engine::UnloadScene() {
  // Modules hear of it first, while the old nodes still exist.
  for (auto* m : moduleOrder_) m->OnSceneUnload();
  // By index: a component that goes may make a node, and that node goes with the scene too.
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!roots_[i]->keepAlive_) Destroy(roots_[i].get());
  FlushDestroyed();
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!catalog_) {
    LogError("cannot load scene \"{}\": no scene catalog", name);
    return false;
  }
  int index = catalog_->IndexOf(name);
  if (index < 0) {
    LogError("cannot load scene \"{}\": not in the build table", name);
    return false;
  }
  // Built before the unload, and after the checks, so an unknown name leaves the current scene
  // untouched.
  std::vector<std::unique_ptr<Node>> roots = catalog_->Build(name);
  UnloadScene();
  sceneName_ = std::string(name);
  sceneIndex_ = index;
  ++scenesLoaded_;
  // Roots are all adopted before any is enlivened, so a component waking in the first can already
  // find the others. The alive() check below covers a root destroyed by an earlier one's
  // components.
  std::vector<Node*> added;
  for (auto& r : roots) {
    added.push_back(r.get());
    AdoptRoot(std::move(r));
  }
  // Every component of the new scene is created and activated before any first run.
  for (Node* n : added)
    if (n->alive() && n->activeInHierarchy()) Lifecycle::Enliven(n, *this);
  RunFirstRuns();
  LogInfo("scene \"{}\" loaded", name);
  return true;
}

}  // namespace lip
