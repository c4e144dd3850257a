#pragma once
// Waiting routines on C++20 coroutines. A member function returning `Routine` is started on its
// component with StartRoutine: its body runs at once up to its first wait, then the world resumes
// it at the frame point its wait names. Awaiting another Routine runs that one inside this one.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineEntry;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, NextFixedStep, Until, While };

// The waits a routine can co_await.
struct Seconds {
  double seconds;  // s of scaled game time
};
struct RealSeconds {
  double seconds;  // s of real time, unaffected by the time scale
};
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
// GCC 12 destroys the temporaries of a co_await operand twice. The wait objects therefore stay
// trivially destructible (the predicate moves to the heap at once and the wait takes it over
// when awaited), and a predicate written in place must not own anything: capture by reference
// or `this`, or name the predicate first and pass it as an lvalue.
template <class F>
std::function<bool()>* MakePredicate(F&& f) {
  if constexpr (!std::is_lvalue_reference_v<F>)
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a predicate written inside co_await must not own captures; name it first");
  return new std::function<bool()>(std::forward<F>(f));
}
struct Until {
  template <class F>
  explicit Until(F&& f) : predicate(MakePredicate(std::forward<F>(f))) {}
  std::function<bool()>* predicate;  // resumes once it is true
};
struct While {
  template <class F>
  explicit While(F&& f) : predicate(MakePredicate(std::forward<F>(f))) {}
  std::function<bool()>* predicate;  // resumes once it is false
};

// The scheduler's hook: `leaf` begins a wait of `kind` (`seconds` long for the timed ones); a
// condition's predicate is the scheduler's from here on.
void RecordWait(RoutineEntry* entry, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                std::function<bool()>* predicate);

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    std::function<bool()>* predicate;
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) { RecordWait(h.promise().entry, h, kind, seconds, predicate); }
    void await_resume() noexcept {}
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitAwaiter await_transform(Seconds w) { return {WaitKind::Seconds, w.seconds, nullptr}; }
    WaitAwaiter await_transform(RealSeconds w) { return {WaitKind::RealSeconds, w.seconds, nullptr}; }
    WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0, nullptr}; }
    WaitAwaiter await_transform(EndOfFrame) { return {WaitKind::EndOfFrame, 0, nullptr}; }
    WaitAwaiter await_transform(NextFixedStep) { return {WaitKind::NextFixedStep, 0, nullptr}; }
    WaitAwaiter await_transform(const Until& w) { return {WaitKind::Until, 0, w.predicate}; }
    WaitAwaiter await_transform(const While& w) { return {WaitKind::While, 0, w.predicate}; }
    ChildAwaiter await_transform(Routine&& child) { return {child.handle_}; }
    ChildAwaiter await_transform(Routine& child) { return {child.handle_}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Names one started routine; stale or finished handles are safe to stop.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
