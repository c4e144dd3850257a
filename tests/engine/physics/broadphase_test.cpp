// The physics broadphase against Bullet's own DBVT broadphase: fed the same proxies and moves,
// both must hold the same trees, stages, pairs in the same order and the same clean-up state
// after every step, since the pair order decides the order of the contacts the solver sees.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/dynamics_world.hpp"

namespace physics_test {
namespace {

using engine::physics::detail::PhysicsBroadphase;

// Rejects every pair of two even ids, so the pair cache refuses some of what the trees report.
struct BroadphaseOddPairs final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return (a->m_uniqueId % 2) != 0 || (b->m_uniqueId % 2) != 0;
  }
};

struct BroadphaseSide {
  explicit BroadphaseSide(btDbvtBroadphase* b) : broadphase(b), dispatcher(&config) {
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }
  ~BroadphaseSide() {
    for (btBroadphaseProxy* p : proxies)
      if (p) broadphase->destroyProxy(p, &dispatcher);
    delete broadphase;
  }
  btDbvtBroadphase* broadphase;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  BroadphaseOddPairs filter;
  std::vector<btBroadphaseProxy*> proxies;
};

void BroadphaseTreeShape(const btDbvtNode* n, std::vector<float>& out) {
  if (!n) {
    out.push_back(-1.f);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    out.push_back(n->volume.Mins()[i]);
    out.push_back(n->volume.Maxs()[i]);
  }
  if (n->isleaf()) {
    out.push_back(static_cast<float>(static_cast<btBroadphaseProxy*>(n->data)->m_uniqueId));
    return;
  }
  BroadphaseTreeShape(n->childs[0], out);
  BroadphaseTreeShape(n->childs[1], out);
}

// Everything of a broadphase that later steps depend on, as one list of numbers.
std::vector<float> BroadphaseStateOf(const BroadphaseSide& s) {
  const btDbvtBroadphase& b = *s.broadphase;
  std::vector<float> out;
  BroadphaseTreeShape(b.m_sets[0].m_root, out);
  BroadphaseTreeShape(b.m_sets[1].m_root, out);
  for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage)
    for (const btDbvtProxy* p = b.m_stageRoots[stage]; p; p = p->links[1]) out.push_back(float(p->m_uniqueId));
  for (const btBroadphaseProxy* p : s.proxies) {
    if (!p) continue;
    const auto* d = static_cast<const btDbvtProxy*>(p);
    out.push_back(float(d->stage));
    for (int i = 0; i < 3; ++i) out.insert(out.end(), {d->m_aabbMin[i], d->m_aabbMax[i]});
  }
  const btBroadphasePairArray& pairs = b.m_paircache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i)
    out.insert(out.end(), {float(pairs[i].m_pProxy0->m_uniqueId), float(pairs[i].m_pProxy1->m_uniqueId)});
  out.insert(out.end(), {float(b.m_newpairs), float(b.m_cid), float(b.m_fixedleft), float(b.m_stageCurrent),
                         float(b.m_updates_call), float(b.m_updates_done), float(b.m_needcleanup)});
  return out;
}

TEST(PhysicsBroadphase, StepsExactlyAsBulletsOwnThroughMovesRestsTeleportsAndRemovals) {
  BroadphaseSide ours(new PhysicsBroadphase), bullets(new btDbvtBroadphase);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> place(-8.f, 8.f), size(0.1f, 1.5f), nudge(-0.04f, 0.04f);
  struct MovingBox {
    btVector3 min, max;
    int kind;  // 0 fixed, 1 moves every step, 2 rests and moves in turns, 3 teleports now and then
  };
  std::vector<MovingBox> boxes;
  auto add = [&](MovingBox box) {
    boxes.push_back(box);
    for (BroadphaseSide* s : {&ours, &bullets})
      s->proxies.push_back(
          s->broadphase->createProxy(box.min, box.max, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &s->dispatcher));
  };
  auto randomBox = [&](int kind) {
    const btVector3 c(place(rng), place(rng) * 0.3f, place(rng));
    const btVector3 h(size(rng), size(rng), size(rng));
    return MovingBox{c - h, c + h, kind};
  };
  for (int i = 0; i < 80; ++i) add(randomBox(i % 4));

  for (int step = 0; step < 400; ++step) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      MovingBox& box = boxes[i];
      if (!ours.proxies[i] || box.kind == 0) continue;
      if (box.kind == 2 && (step / 5 + static_cast<int>(i)) % 3 != 0) continue;
      if (box.kind == 3 && (step + static_cast<int>(i)) % 37 == 0) {
        box = randomBox(3);
      } else {
        const btVector3 d(nudge(rng), nudge(rng), nudge(rng));
        box.min += d;
        box.max += d;
      }
      for (BroadphaseSide* s : {&ours, &bullets})
        s->broadphase->setAabb(s->proxies[i], box.min, box.max, &s->dispatcher);
    }
    // Now and then a proxy goes and another comes, which reshapes both trees.
    if (step % 50 == 25) {
      const size_t gone = static_cast<size_t>(step) % boxes.size();
      for (BroadphaseSide* s : {&ours, &bullets}) {
        s->broadphase->destroyProxy(s->proxies[gone], &s->dispatcher);
        s->proxies[gone] = nullptr;
      }
      add(randomBox(step % 4));
    }
    ASSERT_EQ(BroadphaseStateOf(ours), BroadphaseStateOf(bullets)) << "after the moves of step " << step;
    for (BroadphaseSide* s : {&ours, &bullets}) s->broadphase->calculateOverlappingPairs(&s->dispatcher);
    ASSERT_EQ(BroadphaseStateOf(ours), BroadphaseStateOf(bullets)) << "after the pair update of step " << step;
  }
  // The run did reach every path: pairs made and dropped, proxies parked in the fixed set.
  EXPECT_GT(ours.broadphase->m_paircache->getNumOverlappingPairs(), 10);
  EXPECT_NE(ours.broadphase->m_stageRoots[btDbvtBroadphase::STAGECOUNT], nullptr);
}

}  // namespace
}  // namespace physics_test
