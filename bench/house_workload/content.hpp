#pragma once
// The house workload's content: every number is drawn from xorshift32 streams, one stream per
// kind of content, so leaving a kind out never shifts the others. Plain data, no engine types.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace house_workload {

constexpr uint32_t kMasterSeed = 2463534242u;
constexpr double kPi = 3.14159265358979323846;

enum Stream : uint32_t { kStaticBoxes = 1, kDynamicBoxes = 2, kRays = 3, kRoutines = 4, kTweens = 5, kAgents = 100 };

class XorShift32 {
 public:
  explicit XorShift32(uint32_t state) : x_(state) {}
  // Stream k: its own seed, with the first 16 outputs thrown away.
  static XorShift32 ForStream(uint32_t k) {
    uint32_t seed = kMasterSeed + k * 0x9E3779B9u;
    XorShift32 g(seed == 0 ? 1u : seed);
    for (int i = 0; i < 16; ++i) g.Next();
    return g;
  }
  uint32_t Next() {
    x_ ^= x_ << 13;
    x_ ^= x_ >> 17;
    x_ ^= x_ << 5;
    return x_;
  }
  double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }
  double U(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // lo..hi inclusive, in integers.
  int I(int lo, int hi) {
    const uint64_t r = Next() >> 8;
    return lo + static_cast<int>((r * static_cast<uint64_t>(hi - lo + 1)) >> 24);
  }

 private:
  uint32_t x_;
};

struct StaticBox {
  double cx, cz, sx, sz, h;  // m: centre on the floor, size, height
};
struct DynamicBox {
  double x, y, z, e, yaw, tilt;  // m, m, m, edge m, rad, rad
};
struct Ray {
  std::array<double, 3> from, to;  // m
};
struct Ticker {
  int n, m;  // fires on steps m + 1 + j (n + 1)
};
struct TweenPath {
  std::array<double, 3> a, b;  // m
  double phase;                // s of tween time at the start
};

struct Content {
  std::vector<StaticBox> statics;
  std::vector<DynamicBox> dynamics;
  std::vector<Ray> rays;
  std::vector<Ticker> tickers;
  std::vector<TweenPath> tweens;
};

// o + k d in single precision, as engines hold the end points of rays and tweens.
inline double Single(double o, float k, double d) {
  return static_cast<double>(static_cast<float>(o) + k * static_cast<float>(d));
}

inline std::vector<StaticBox> MakeStaticBoxes() {
  XorShift32 g = XorShift32::ForStream(kStaticBoxes);
  std::vector<StaticBox> out;
  while (out.size() < 40) {
    StaticBox b;
    b.sx = g.U(0.5, 6);
    b.sz = g.U(0.5, 6);
    b.h = g.U(0.5, 3);
    b.cx = g.U(-30 + b.sx / 2, 30 - b.sx / 2);
    b.cz = g.U(-30 + b.sz / 2, 30 - b.sz / 2);
    // The 4 x 4 m hub round the origin stays open.
    if (std::abs(b.cx) < 2 + b.sx / 2 && std::abs(b.cz) < 2 + b.sz / 2) continue;
    out.push_back(b);
  }
  return out;
}

// Squared distance from a point to a box standing on the floor, zero inside.
inline double DistanceSquaredToBox(const StaticBox& b, double x, double y, double z) {
  auto axis = [](double v, double lo, double hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0); };
  const double dx = axis(x, b.cx - b.sx / 2, b.cx + b.sx / 2);
  const double dy = axis(y, 0.0, b.h);
  const double dz = axis(z, b.cz - b.sz / 2, b.cz + b.sz / 2);
  return dx * dx + dy * dy + dz * dz;
}

inline std::vector<DynamicBox> MakeDynamicBoxes(const std::vector<StaticBox>& statics) {
  XorShift32 g = XorShift32::ForStream(kDynamicBoxes);
  std::vector<DynamicBox> out;
  std::vector<double> radii;
  while (out.size() < 500) {
    DynamicBox d;
    d.e = g.U(0.3, 0.6);
    d.x = g.U(-29, 29);
    d.z = g.U(-29, 29);
    d.y = g.U(2, 5);
    d.yaw = g.U(0, 2 * kPi);
    d.tilt = g.U(-0.5, 0.5);
    const double r = d.e * std::sqrt(3.0) / 2;
    bool clear = true;
    for (const StaticBox& s : statics)
      if (DistanceSquaredToBox(s, d.x, d.y, d.z) < (r + 0.05) * (r + 0.05)) clear = false;
    for (size_t j = 0; clear && j < out.size(); ++j) {
      const double dx = d.x - out[j].x, dy = d.y - out[j].y, dz = d.z - out[j].z;
      if (std::sqrt(dx * dx + dy * dy + dz * dz) < r + radii[j] + 0.05) clear = false;
    }
    if (!clear) continue;
    out.push_back(d);
    radii.push_back(r);
  }
  return out;
}

inline std::vector<Ray> MakeRays(const std::vector<StaticBox>& statics) {
  XorShift32 g = XorShift32::ForStream(kRays);
  std::vector<Ray> out;
  while (out.size() < 1000) {
    const double ox = g.U(-30, 30), oz = g.U(-30, 30), yaw = g.U(0, 2 * kPi), pitch = g.U(-0.15, 0.15);
    bool inside = false;
    for (const StaticBox& s : statics)
      if (s.h > 0.95 && std::abs(ox - s.cx) <= s.sx / 2 + 0.05 && std::abs(oz - s.cz) <= s.sz / 2 + 0.05) inside = true;
    if (inside) continue;
    const std::array<double, 3> d = {std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)};
    out.push_back({{ox, 1, oz}, {Single(ox, 20, d[0]), Single(1, 20, d[1]), Single(oz, 20, d[2])}});
  }
  return out;
}

inline std::vector<Ticker> MakeTickers() {
  XorShift32 g = XorShift32::ForStream(kRoutines);
  std::vector<Ticker> out(5000);
  for (Ticker& t : out) {
    t.n = g.I(5, 99);
    t.m = g.I(0, t.n);
  }
  return out;
}

inline std::vector<TweenPath> MakeTweens() {
  XorShift32 g = XorShift32::ForStream(kTweens);
  std::vector<TweenPath> out(2000);
  for (TweenPath& t : out) {
    const double ax = g.U(-29, 29), az = g.U(-29, 29), theta = g.U(0, 2 * kPi);
    t.phase = g.U(0, 2);
    t.a = {ax, 1, az};
    t.b = {Single(ax, 2, std::cos(theta)), 1, Single(az, 2, std::sin(theta))};
  }
  return out;
}

inline Content MakeContent() {
  Content c;
  c.statics = MakeStaticBoxes();
  c.dynamics = MakeDynamicBoxes(c.statics);
  c.rays = MakeRays(c.statics);
  c.tickers = MakeTickers();
  c.tweens = MakeTweens();
  return c;
}

// How many times the tickers fire in `steps` steps.
inline long ExpectedIncrements(const std::vector<Ticker>& tickers, int steps) {
  long sum = 0;
  for (const Ticker& t : tickers)
    if (steps - t.m - 1 >= 0) sum += (steps - t.m - 1) / (t.n + 1) + 1;
  return sum;
}

// Whether the segment crosses the box (slab test, the box standing on the floor).
inline bool SegmentHitsBox(const Ray& r, const StaticBox& b) {
  const double lo[3] = {b.cx - b.sx / 2, 0.0, b.cz - b.sz / 2}, hi[3] = {b.cx + b.sx / 2, b.h, b.cz + b.sz / 2};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    const double d = r.to[static_cast<size_t>(i)] - r.from[static_cast<size_t>(i)];
    const double o = r.from[static_cast<size_t>(i)];
    if (std::abs(d) < 1e-12) {
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    double a = (lo[i] - o) / d, c = (hi[i] - o) / d;
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace house_workload
