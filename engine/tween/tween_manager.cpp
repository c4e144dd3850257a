/*
 * Runs a world's tweens: a handle names a slot and a generation, and the manager keeps the state
 * behind it in slots_. Each frame Update advances the running top-level tweens; Advance counts the
 * delay, and Goto turns time into a cycle and an eased progress. That goes to the tweener or, for
 * a sequence, through SequenceGoto, SequenceMove and ChildGoto to its parts, which come back to
 * Goto. Finish only marks a tween dead; Collect clears its slot for reuse once the outermost Busy
 * ends, so references held across callbacks stay valid.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"

namespace engine::tween {

// One part of a sequence: a tween placed at a time, or a callback.
struct SequenceItem {
  uint32_t slot = 0;  // the nested tween's slot; 0 for a callback
  float start = 0;    // s on the sequence's timeline
  float end = 0;
  std::function<void()> callback;
  bool completed = false;  // the nested tween's OnComplete ran in this cycle
};

struct TweenCore {
  // Raised when the tween in this slot ends and kept when the slot is reused, so a handle with an
  // older number no longer matches.
  uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool nested = false;  // part of a sequence, driven by it
  bool isSequence = false;
  ObjectId target;
  std::string id;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  bool realTime = false;
  float delay = 0;
  float duration = 0;
  double elapsed = 0;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::unique_ptr<Tweener> tweener;
  // Sequences only.
  std::vector<SequenceItem> items;
  // Where Join places its part. Append and AppendInterval move it; Insert and the callbacks don't.
  float lastAppendStart = 0;
  int sequenceCycle = 0;
  float sequenceTime = -1;  // before the start, so parts placed at 0 run on the first step

  // Everything one run takes, delay included; infinite for endless loops.
  double Total() const { return loops < 0 ? INFINITY : static_cast<double>(duration) * std::max(loops, 1); }
};

namespace {
constexpr double kEndTolerance = 1e-6;  // s: frame times that add up to the duration finish it
}  // namespace

// ---------------------------------------------------------------------------------------------
// Installation

TweenManager& Install(World& world) {
  if (TweenManager* existing = TweenManager::Find(world)) return *existing;
  TweenManager& manager = world.InstallModule(std::shared_ptr<TweenManager>(new TweenManager(world)));
  TweenManager* m = &manager;
  manager.hookId_ = world.AddPhaseHook(FramePhase::Tweens, [m] { m->Update(); });
  return manager;
}

TweenManager& TweenManager::Of(const World& world) { return world.GetModule<TweenManager>(); }

TweenManager* TweenManager::Find(const World& world) { return world.FindModule<TweenManager>(); }

TweenManager::TweenManager(World& world) : world_(world) {
  // A default-made handle carries slot 0 and a callback item marks itself with it, so slot 0 has
  // to stay unused.
  slots_.push_back(std::make_unique<TweenCore>());  // slot 0 is never handed out
}

// The hook holds a bare pointer to this manager, so it must not outlive it.
TweenManager::~TweenManager() { world_.RemovePhaseHook(hookId_); }

namespace detail {
TweenManager& ManagerFor(const Object* target) {
  World* world = nullptr;
  if (auto* c = dynamic_cast<const Component*>(target))
    world = &c->gameObject().world();
  else if (auto* go = dynamic_cast<const GameObject*>(target))
    world = &go->world();
  else
    world = World::Current();
  LW_ASSERT(world, "a tween needs a world: set the current world first");
  return Install(*world);
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Handles

TweenCore* Tween::Core() const {
  auto manager = manager_.lock();
  return manager ? manager->Get(slot_, generation_) : nullptr;
}

bool Tween::IsActive() const { return Core() != nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (auto* c = Core()) c->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = Core()) {
    // A count of 0 becomes 1, and any negative count becomes -1, which Total turns into an
    // infinite run. AddToSequence fixes a part's span from its loops and delay, so both are set
    // before it joins.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
  if (auto* c = Core()) c->realTime = realTime;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto* c = Core()) c->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (auto* c = Core()) c->id = std::move(id);
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  // Only the id is kept, and it is resolved again at each step. Tweeners made by To cast the
  // result to the type they were built for, so a new target has to be of that type.
  if (auto* c = Core()) c->target = target ? target->Id() : ObjectId{};
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* c = Core()) c->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* c = Core()) c->onComplete = std::move(fn);
  return *this;
}
void Tween::Kill(bool complete) {
  auto manager = manager_.lock();
  if (!manager) return;
  if (TweenCore* c = manager->Get(slot_, generation_); c && !c->nested) manager->KillCore(*c, complete);
}
float Tween::duration() const {
  auto* c = Core();
  return c ? c->duration : 0.f;
}
double Tween::elapsed() const {
  auto* c = Core();
  return c ? c->elapsed : 0.0;
}

// The part starts at the current end. Appending A (1 s) and B (2 s) puts B at 1 and the end at 3;
// joining C then starts it at 1, together with B.
Sequence& Sequence::Append(const Tween& t) {
  auto manager = manager_.lock();
  if (TweenCore* c = manager ? manager->Get(slot_, generation_) : nullptr)
    manager->AddToSequence(*c, t, c->duration, false);
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  auto manager = manager_.lock();
  if (TweenCore* c = manager ? manager->Get(slot_, generation_) : nullptr)
    manager->AddToSequence(*c, t, c->lastAppendStart, true);
  return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
  auto manager = manager_.lock();
  if (TweenCore* c = manager ? manager->Get(slot_, generation_) : nullptr)
    manager->AddToSequence(*c, t, std::max(0.f, at), true);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* c = Core()) {
    LW_ASSERT(!c->started, "a sequence is built before it starts");
    // The gap counts as the last appended part, so a Join after it starts with the gap.
    c->lastAppendStart = c->duration;
    c->duration += std::max(0.f, seconds);
  }
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenCore* c = Core()) InsertCallback(c->duration, std::move(fn));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (TweenCore* c = Core()) {
    LW_ASSERT(!c->started, "a sequence is built before it starts");
    SequenceItem item;
    item.start = item.end = std::max(0.f, at);
    item.callback = std::move(fn);
    c->items.push_back(std::move(item));
    c->duration = std::max(c->duration, item.end);
  }
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Creation

TweenCore* TweenManager::Get(uint32_t slot, uint32_t generation) const {
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  TweenCore* c = slots_[slot].get();
  return c->alive && c->generation == generation ? c : nullptr;
}

std::pair<uint32_t, TweenCore*> TweenManager::Allocate() {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    isFree_[slot] = false;
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    // Each core has its own allocation, so references to it survive when a callback creates tweens
    // and slots_ grows.
    slots_.push_back(std::make_unique<TweenCore>());
  }
  TweenCore* c = slots_[slot].get();
  c->alive = true;
  active_.push_back(slot);
  return {slot, c};
}

Tween TweenManager::Create(std::unique_ptr<Tweener> tweener, float duration, const Object* target) {
  auto [slot, c] = Allocate();
  c->tweener = std::move(tweener);
  c->duration = std::max(0.f, duration);
  c->target = target ? target->Id() : ObjectId{};
  return Tween(weak_from_this(), slot, c->generation);
}

Sequence TweenManager::CreateSequence() {
  auto [slot, c] = Allocate();
  c->isSequence = true;
  c->ease = Ease::Linear;
  return Sequence(weak_from_this(), slot, c->generation);
}

void TweenManager::AddToSequence(TweenCore& seq, const Tween& child, float at, bool join) {
  LW_ASSERT(!seq.started, "a sequence is built before it starts");
  auto childManager = child.manager_.lock();
  // A handle from another world's manager could carry numbers that match a tween here, so its
  // manager is compared before the lookup.
  TweenCore* c = childManager.get() == this ? Get(child.slot_, child.generation_) : nullptr;
  if (!c) return;  // an ended tween adds nothing
  LW_ASSERT(c != &seq, "a sequence cannot hold itself");
  LW_ASSERT(!c->started && !c->nested, "a tween joins a sequence before it starts and only once");
  LW_ASSERT(c->loops >= 0, "a tween that repeats forever has no place on a timeline");
  // From here on Update and the Kill calls pass it by. The next Collect drops it from active_
  // without freeing it, as its slot now belongs to the sequence.
  c->nested = true;
  SequenceItem item;
  item.slot = child.slot_;
  item.start = at;
  // Placed at 1 s with a delay of 0.5, a duration of 2 and 3 loops, a part ends at 1 + 0.5 + 6 =
  // 7.5.
  item.end = at + c->delay + static_cast<float>(c->Total());
  seq.items.push_back(item);
  if (!join) seq.lastAppendStart = at;
  seq.duration = std::max(seq.duration, item.end);
}

// ---------------------------------------------------------------------------------------------
// The frame

// Slots are recycled only once the outermost call into the manager returns, so no callback ever
// runs inside, or writes to, a slot that was already handed to a new tween.
class TweenManager::Busy {
 public:
  explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
  ~Busy() {
    if (--m_.busy_ == 0) m_.Collect();
  }

 private:
  TweenManager& m_;
};

void TweenManager::Update() {
  const Time& time = world_.time();
  Busy busy(*this);
  // Tweens made by callbacks during this step wait for the next frame.
  const size_t count = active_.size();
  // Walked by index, as callbacks may append to active_ and move its storage. Entries keep their
  // places, since Collect waits for the outermost Busy.
  for (size_t i = 0; i < count; ++i) {
    TweenCore& c = *slots_[active_[i]];
    if (!c.alive || c.nested) continue;
    Advance(c, c.realTime ? time.unscaledDeltaTime : time.deltaTime);
  }
}

Object* TweenManager::Resolve(const TweenCore& c, bool* dead) const {
  *dead = false;
  // Having no target is not the same as a dead one: such a tween runs on with null.
  if (c.target.IsNull()) return nullptr;
  Object* o = world_.Resolve(c.target);
  *dead = o == nullptr;
  return o;
}

void TweenManager::Advance(TweenCore& c, double dt) {
  bool dead;
  Object* target = Resolve(c, &dead);
  if (dead) {  // the target died: drop the tween without a word
    Finish(c, false);
    return;
  }
  c.elapsed += dt;
  if (c.elapsed < c.delay) return;
  if (!c.started) Startup(c, target);
  const double position = c.elapsed - c.delay;
  const bool done = position >= c.Total() - kEndTolerance;
  Goto(c, target, done ? c.Total() : position, done);
  if (!c.alive) return;  // a sequence's part killed it
  if (c.onUpdate) c.onUpdate();
  if (done && c.alive) Finish(c, true);
}

void TweenManager::Startup(TweenCore& c, Object* target) {
  c.started = true;
  if (c.tweener) c.tweener->Startup(target);
}

// Splits the position into a whole cycle and the progress within it: with a duration of 2,
// position 5 is cycle 2 at 0.5. The end is handled apart, because position 6 of 3 loops would
// divide to cycle 3 at 0, one cycle too many. An endless tween of duration 0 takes neither branch
// and stays at its end value.
void TweenManager::Goto(TweenCore& c, Object* target, double position, bool done) {
  int cycle = 0;
  float t = 1.f;
  if (done) {
    cycle = std::max(c.loops, 1) - 1;
  } else if (c.duration > 0.f) {
    cycle = static_cast<int>(std::floor(position / c.duration));
    t = static_cast<float>((position - cycle * static_cast<double>(c.duration)) / c.duration);
  }
  // Turned round before easing, so the way back retraces the same curve. With 2 loops the last
  // cycle is odd, and the tween ends at its start value.
  if (c.loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1.f - t;
  const float eased = Evaluate(c.ease, t);
  if (c.tweener) {
    c.tweener->Apply(target, eased);
  } else {
    SequenceGoto(c, cycle, eased * c.duration);
  }
}

// A sequence moves along its timeline from where it was to `time`; crossing into a new cycle
// first finishes the old one and, for a restart, rewinds every part to its start.
void TweenManager::SequenceGoto(TweenCore& c, int cycle, float time) {
  // With a duration of 2, a step from 1.9 to 0.1 of the next cycle first plays 1.9 to 2, so the
  // old cycle's last parts and callbacks run. A restart then rewinds 2 to 0 and plays from -1 to
  // 0.1, which reaches callbacks at 0 again; a yoyo goes on downwards from 2.
  if (cycle != c.sequenceCycle) {
    const bool wasBackwards = c.loopType == LoopType::Yoyo && c.sequenceCycle % 2 == 1;
    const float oldEnd = wasBackwards ? 0.f : c.duration;
    SequenceMove(c, c.sequenceTime, oldEnd);
    for (auto& item : c.items) item.completed = false;
    if (c.loopType == LoopType::Restart) {
      SequenceMove(c, c.duration, 0.f);
      c.sequenceTime = -1.f;
    } else {
      c.sequenceTime = oldEnd;
    }
    c.sequenceCycle = cycle;
  }
  SequenceMove(c, c.sequenceTime, time);
  c.sequenceTime = time;
}

void TweenManager::SequenceMove(TweenCore& c, float from, float to) {
  if (to >= from) {
    for (size_t i = 0; i < c.items.size() && c.alive; ++i) {
      SequenceItem& item = c.items[i];
      if (item.slot == 0) {
        // Callbacks run when the timeline passes them going forwards.
        if (from < item.start && item.start <= to && item.callback) {
          auto fn = item.callback;
          fn();
        }
        continue;
      }
      if (item.start > to || item.end < from) continue;
      ChildGoto(c, i, to - item.start);
    }
  } else {
    // Last part first: when several parts drive one value, the earliest is applied last, so a full
    // rewind leaves that part's start value.
    for (size_t i = c.items.size(); i-- > 0 && c.alive;) {
      SequenceItem& item = c.items[i];
      if (item.slot == 0 || item.end < to || item.start > from) continue;
      ChildGoto(c, i, to - item.start);
    }
  }
}

void TweenManager::ChildGoto(TweenCore& parent, size_t index, float childTime) {
  SequenceItem& item = parent.items[index];
  TweenCore& child = *slots_[item.slot];
  bool dead;
  Object* target = Resolve(child, &dead);
  if (dead) return;  // a part whose target died is skipped; the rest of the timeline plays on
  const double local = std::clamp(static_cast<double>(childTime), 0.0, static_cast<double>(item.end - item.start));
  if (!child.started) {
    // The start value is read only once the part's own time comes, so a second move picks up where
    // the first left the object. Later cycles reuse that value.
    if (local < child.delay) return;
    Startup(child, target);
  }
  // A started part that is rewound into its delay is held at its start value.
  const double position = std::max(0.0, local - child.delay);
  const bool done = position >= child.Total() - kEndTolerance;
  Goto(child, target, done ? child.Total() : position, done);
  if (child.onUpdate) child.onUpdate();
  // Several steps of one cycle can reach the end, so the flag keeps OnComplete to one call per
  // cycle. The callback is copied because the next cycle needs it again.
  if (done && !parent.items[index].completed) {
    parent.items[index].completed = true;
    if (child.onComplete) {
      auto fn = child.onComplete;
      fn();
    }
  }
}

void TweenManager::Finish(TweenCore& c, bool runCallback) {
  if (!c.alive) return;
  // Marked dead before the callback, so a Kill from inside it finds nothing to end. Callers hold a
  // Busy, which keeps the slot from being reused meanwhile.
  c.alive = false;
  ++c.generation;  // handles go quiet before the callback runs
  if (runCallback && c.onComplete) {
    auto fn = std::move(c.onComplete);
    fn();
  }
}

void TweenManager::KillCore(TweenCore& c, bool complete) {
  if (!c.alive) return;
  Busy busy(*this);
  // Completing starts a waiting tween first, so its tweener has read a start value before the end
  // is applied. Endless tweens and those whose target died end with no callback.
  if (complete && c.loops >= 0) {
    bool dead;
    Object* target = Resolve(c, &dead);
    if (!dead) {
      if (!c.started) Startup(c, target);
      c.elapsed = c.delay + c.Total();
      Goto(c, target, c.Total(), true);
      if (!c.alive) return;
      Finish(c, true);
      return;
    }
  }
  Finish(c, false);
}

int TweenManager::Kill(const Object& target, bool complete) {
  Busy busy(*this);
  const ObjectId id = target.Id();
  // Matches are listed first and looked up again one by one, because a completing tween's callback
  // may add to active_ or kill another match. The returned count includes such a match.
  std::vector<std::pair<uint32_t, uint32_t>> matches;
  for (uint32_t slot : active_) {
    const TweenCore& c = *slots_[slot];
    if (c.alive && !c.nested && c.target == id && !id.IsNull()) matches.push_back({slot, c.generation});
  }
  for (auto [slot, generation] : matches)
    if (TweenCore* c = Get(slot, generation)) KillCore(*c, complete);
  return static_cast<int>(matches.size());
}

int TweenManager::Kill(std::string_view id, bool complete) {
  Busy busy(*this);
  std::vector<std::pair<uint32_t, uint32_t>> matches;
  for (uint32_t slot : active_) {
    const TweenCore& c = *slots_[slot];
    if (c.alive && !c.nested && c.id == id) matches.push_back({slot, c.generation});
  }
  for (auto [slot, generation] : matches)
    if (TweenCore* c = Get(slot, generation)) KillCore(*c, complete);
  return static_cast<int>(matches.size());
}

void TweenManager::KillAll(bool complete) {
  Busy busy(*this);
  std::vector<std::pair<uint32_t, uint32_t>> all;
  for (uint32_t slot : active_)
    if (const TweenCore& c = *slots_[slot]; c.alive && !c.nested) all.push_back({slot, c.generation});
  for (auto [slot, generation] : all)
    if (TweenCore* c = Get(slot, generation)) KillCore(*c, complete);
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (uint32_t slot : active_)
    if (const TweenCore& c = *slots_[slot]; c.alive && !c.nested) ++n;
  return n;
}

// Moves the live top-level tweens forward in place, which keeps creation order: with 1 running, 2
// nested, 3 dead and 4 running, active_ becomes 1, 4 and slot 3 is freed. Slot 2 leaves the list
// and is freed with its sequence.
void TweenManager::Collect() {
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const uint32_t slot = active_[i];
    TweenCore& c = *slots_[slot];
    if (c.alive && !c.nested) {
      active_[kept++] = slot;
    } else if (!c.alive && !(slot < isFree_.size() && isFree_[slot])) {
      // A part of a sequence that died in the frame it was built may already have been given
      // back with its sequence, earlier in this pass.
      Release(c);
      FreeSlot(slot);
    }
  }
  active_.resize(kept);
}

void TweenManager::FreeSlot(uint32_t slot) {
  if (isFree_.size() < slots_.size()) isFree_.resize(slots_.size(), false);
  if (isFree_[slot]) return;
  isFree_[slot] = true;
  free_.push_back(slot);
}

// Parts go with their sequence, down through nested sequences, and their generations rise so that
// their handles go quiet. This comes before the reset, which empties the item list.
void TweenManager::Release(TweenCore& c) {
  for (const SequenceItem& item : c.items) {
    if (item.slot == 0) continue;
    TweenCore& child = *slots_[item.slot];
    child.alive = false;
    ++child.generation;
    Release(child);
    FreeSlot(item.slot);
  }
  // Kept over the reset: a handle of generation 1 must not match the slot's next tween, which
  // would otherwise start at 1 again.
  const uint32_t generation = c.generation;
  c = TweenCore{};
  c.generation = generation;
}

// ---------------------------------------------------------------------------------------------
// Free functions

Sequence MakeSequence() { return detail::ManagerFor(nullptr).CreateSequence(); }
Sequence MakeSequence(World& world) { return Install(world).CreateSequence(); }

int Kill(const Object& target, bool complete) { return detail::ManagerFor(&target).Kill(target, complete); }

int KillById(std::string_view id, bool complete) {
  World* world = World::Current();
  if (!world) return 0;
  // Looks for a manager without installing one, since without a manager there is nothing to end.
  TweenManager* manager = TweenManager::Find(*world);
  return manager ? manager->Kill(id, complete) : 0;
}

}  // namespace engine::tween
