/*
 * Exercises the object pool, the coin and effect spawner built on it, and the per-type reuse list,
 * against a live engine world rather than mocks. PoolFixture builds that world with one template
 * and one pool; a test takes copies from the pool, returns or destroys them, steps the world and
 * then checks what became of them. Destruction and timed returns are checked after stepping, so
 * the steps between a call and its expectation are part of the test. The current world is global
 * state, which the fixture sets first and clears last, so two fixtures must not be alive at the
 * same time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/pooling_object.hpp"
#include "game/core/pools/spawner.hpp"

namespace {

using engine::GameObject;
using game::ItemPool;
using game::ItemPoolManager;

// Timed checks keep at least one whole frame of distance from the moment they test, for example
// 2.9 s and 3.1 s around a 3 s wait.
constexpr double kPoolDt = 0.05;  // s per frame

// A world with one template and one pool wired to it. Raw pointers are enough for objects that
// live as long as the world; tests that expect a destruction hold an engine::Ref instead, which
// reads as null afterwards.
struct PoolFixture {
  engine::World world;
  GameObject* templateObject = nullptr;
  ItemPool* templateItem = nullptr;
  ItemPoolManager* pool = nullptr;

  // The world becomes current and gets a scene before the first object is created. The template is
  // switched off only after its component has been added, so both variants are built the same way
  // and differ just in the final active state.
  explicit PoolFixture(bool templateActive = true) {
    engine::World::SetCurrent(&world);
    world.CreateScene("Main");
    templateObject = world.CreateGameObject("Vỏ chuối");
    // An offset away from the origin, so that the zero local position expected after a return
    // cannot simply be the template's own position.
    templateObject->transform().SetLocalPosition({5, 1, 2});
    templateItem = templateObject->AddComponent<ItemPool>();
    templateObject->SetActive(templateActive);
    pool = MakePool("starHitEffectPool", templateItem);
  }
  // Runs before the world member is destroyed, so the global pointer never refers to a dead world.
  ~PoolFixture() { engine::World::SetCurrent(nullptr); }

  // A null prefab is allowed and leaves the pool without a template; the spawner test uses that to
  // build a pool that cannot hand anything out.
  ItemPoolManager* MakePool(const char* name, ItemPool* prefab) {
    auto* p = world.CreateGameObject(name)->AddComponent<ItemPoolManager>();
    p->SwitchPrefab(prefab);
    return p;
  }
  void StepSeconds(double s) {
    // Rounds instead of truncating: 2.9 / 0.05 may come out slightly below 58 in floating point,
    // and a plain cast would then lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(s / kPoolDt)); i < n; ++i) world.Step(kPoolDt);
  }
};

TEST(ObjectPoolTest, HandsOutAnActiveCopyNamedExactlyLikeTheTemplateAndReusesItAfterReturn) {
  // An inactive template matters because a copy of it starts switched off, so the pool has to
  // activate the copy itself.
  for (bool templateActive : {true, false}) {
    SCOPED_TRACE(templateActive ? "active template" : "inactive template");
    PoolFixture f(templateActive);
    ItemPool* first = f.pool->GetInstance(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, f.templateItem);
    // The name is compared in full, so a suffix added to mark a copy would fail here.
    EXPECT_EQ(first->gameObject().name(), "Vỏ chuối");
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(first->Orgin(), f.pool);
    EXPECT_EQ(first->transform().parent(), &f.pool->transform());

    // Moves the copy away first; otherwise the zero position checked after the return would prove
    // nothing.
    first->transform().SetPosition({9, 9, 9});
    first->ReturnToPool();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().localPosition(), glm::vec3(0.f));
    EXPECT_EQ(f.pool->idleCount(), 1u);

    ItemPool* again = f.pool->GetInstance(nullptr);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    EXPECT_EQ(f.pool->idleCount(), 0u);

    // The single idle copy is already in use again, so this request has to make another one.
    ItemPool* second = f.pool->GetInstance(nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject().name(), "Vỏ chuối");
  }
}

// A copy destroyed while idle is replaced by a fresh one, which a caller must get switched on
// even when the template itself is kept switched off.
TEST(ObjectPoolTest, ReplacementForACopyDestroyedWhileIdleIsHandedOutActive) {
  PoolFixture f(/*templateActive=*/false);
  ItemPool* first = f.pool->GetInstance(nullptr);
  first->ReturnToPool();
  // Destroys the object behind the pool's back while it is still listed as idle. The next request
  // must notice the dead entry and not hand it out.
  f.world.Destroy(&first->gameObject());
  f.world.Step(kPoolDt);

  ItemPool* replacement = f.pool->GetInstance(nullptr);
  ASSERT_NE(replacement, nullptr);
  EXPECT_TRUE(replacement->gameObject().activeInHierarchy());
  EXPECT_EQ(replacement->gameObject().name(), "Vỏ chuối");
  EXPECT_EQ(replacement->Orgin(), f.pool);
  EXPECT_FALSE(f.templateObject->activeSelf()) << "the template stays as it was";
}

// Each case returns one copy more than the limit allows: with a limit of 1 and two returns, the
// first copy stays idle and the second is destroyed. A limit of 0 keeps nothing at all.
TEST(ObjectPoolTest, IdleCopiesBeyondTheLimitAreDestroyedNewestFirst) {
  struct Case {
    int limit;
    int returned;
  };
  for (const Case c : {Case{1000, 1001}, Case{1, 2}, Case{0, 1}}) {
    SCOPED_TRACE(c.limit);
    PoolFixture f;
    f.pool->maxItemInPool = c.limit;
    // Refs rather than pointers, because they turn false when their object is destroyed and so can
    // be counted safely afterwards.
    std::vector<engine::Ref<ItemPool>> copies;
    // All copies are taken before the first one goes back. Returning inside this loop would make
    // the pool hand out the same copy again and the limit would never be reached.
    for (int i = 0; i < c.returned; ++i) copies.push_back(f.pool->GetInstance(nullptr));
    for (auto& copy : copies) copy->ReturnToPool();
    f.world.Step(kPoolDt);

    EXPECT_EQ(f.pool->idleCount(), static_cast<size_t>(c.limit));
    int alive = 0;
    for (auto& copy : copies) alive += copy ? 1 : 0;
    EXPECT_EQ(alive, c.limit);
    EXPECT_FALSE(copies.back()) << "the copy returned last is the first to go";
    // With a limit of 0 the single copy is both front and back, and it has just been checked as
    // destroyed.
    if (c.limit > 0) {
      EXPECT_TRUE(copies.front());
    }
  }
}

TEST(ObjectPoolTest, ReturningAnIdleCopyAgainDoesNotListItTwice) {
  PoolFixture f;
  ItemPool* a = f.pool->GetInstance(nullptr);
  a->ReturnToPool();
  a->ReturnToPool();
  // The third return goes through the pool directly, so the guard against duplicates has to hold
  // on both paths.
  f.pool->ReturnToPool(a);
  EXPECT_EQ(f.pool->idleCount(), 1u);

  ItemPool* first = f.pool->GetInstance(nullptr);
  ItemPool* second = f.pool->GetInstance(nullptr);
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a) << "one copy must never serve two users";
}

TEST(ObjectPoolTest, AutoReturnComesAfterItsTimeAndNeverTakesBackACopyHandedOutAgain) {
  PoolFixture f;
  // Set on the template before the first hand-out, so that the copy made from it carries the flag.
  f.templateItem->IsAutoDestroy = true;  // autoDestroyTime stays 3 s

  ItemPool* item = f.pool->GetInstance(nullptr);
  f.StepSeconds(2.9);
  EXPECT_TRUE(item->gameObject().activeSelf());
  f.StepSeconds(0.2);
  EXPECT_FALSE(item->gameObject().activeSelf()) << "returned itself after 3 s";
  EXPECT_TRUE(f.pool->IsIdle(item));

  // Returned early at 1 s and handed out again: the first wait would have ended at 3 s.
  ASSERT_EQ(f.pool->GetInstance(nullptr), item);
  f.StepSeconds(1.0);
  item->ReturnToPool();
  ASSERT_EQ(f.pool->GetInstance(nullptr), item);
  // Now 3.5 s after the first of these two hand-outs but 2.5 s after the second. A wait left over
  // from the first would have fired 0.5 s ago.
  f.StepSeconds(2.5);
  EXPECT_TRUE(item->gameObject().activeSelf()) << "a stale wait took back a copy in use";
  // Brings the second hand-out to 3.1 s, just past its own wait.
  f.StepSeconds(0.6);
  EXPECT_FALSE(item->gameObject().activeSelf()) << "its own wait still ends 3 s after the new hand-out";
}

TEST(ObjectPoolTest, ObjectNoPoolHandedOutStaysWhereItIs) {
  PoolFixture f;
  GameObject* placed = f.world.CreateGameObject("Quả bóng");
  // Switched off while it is set up, so the component already has IsAutoDestroy set when the
  // object becomes active.
  placed->SetActive(false);
  auto* item = placed->AddComponent<ItemPool>();
  item->IsAutoDestroy = true;
  placed->SetActive(true);
  // Longer than the 3 s wait, so an automatic return would have shown by now.
  f.StepSeconds(3.5);
  EXPECT_TRUE(placed->activeSelf());
  EXPECT_EQ(item->Orgin(), nullptr);
  // Without an origin pool there is nowhere to go back to, and the call leaves the object active.
  item->ReturnToPool();
  EXPECT_TRUE(placed->activeSelf());

  // A copy of a handed-out object does not belong to the pool.
  ItemPool* used = f.pool->GetInstance(nullptr);
  // The source has the pool as its Orgin at this moment; the clone must not inherit it, or
  // returning the clone would put an object into the pool that the pool never made.
  GameObject* clone = f.world.Instantiate(used->gameObject());
  EXPECT_EQ(clone->GetComponent<ItemPool>()->Orgin(), nullptr);
}

TEST(ObjectPoolTest, ObjectOfAnotherTypeIsDestroyedInsteadOfKept) {
  PoolFixture f;
  engine::Ref<GameObject> stranger = f.world.CreateGameObject("Lạ");
  auto* poolable = stranger->AddComponent<game::GenericPoolableObject>();
  // Claims the pool as origin by hand, although the pool keeps ItemPool components and this is a
  // different type.
  poolable->SetOrgin(f.pool);
  poolable->ReturnToPool();
  f.world.Step(kPoolDt);
  EXPECT_EQ(stranger, nullptr);
  EXPECT_EQ(f.pool->idleCount(), 0u);
}

TEST(ObjectPoolTest, NewTemplateReplacesTheIdleCopiesAndAnEmptyPoolGivesNothing) {
  PoolFixture f;
  engine::Ref<ItemPool> old = f.pool->GetInstance(nullptr);
  old->ReturnToPool();

  auto* otherObject = f.world.CreateGameObject("Trứng");
  auto* other = otherObject->AddComponent<ItemPool>();
  // Passing a template switches the pool to it before the copy is taken, while null, as used
  // elsewhere, keeps the current one.
  ItemPool* egg = f.pool->GetInstance(other);
  EXPECT_EQ(egg->gameObject().name(), "Trứng");
  EXPECT_EQ(f.pool->prefabTemplate(), other);
  f.world.Step(kPoolDt);
  EXPECT_EQ(old, nullptr) << "idle copies of the old template are destroyed";

  auto* empty = f.world.CreateGameObject("empty")->AddComponent<ItemPoolManager>();
  EXPECT_EQ(empty->GetInstance(nullptr), nullptr);
}

TEST(ObjectPoolTest, RandomModelShowsExactlyOneOfItsModelsAtEachActivation) {
  PoolFixture f;
  std::vector<GameObject*> models;
  // The models are children of the template, so copying the template copies them too and the
  // copy's list has to point at those children.
  for (const char* n : {"A", "B", "C"}) models.push_back(f.world.CreateGameObject(n, &f.templateObject->transform()));
  f.templateItem->IsRandomModel = true;
  for (GameObject* m : models) f.templateItem->listModel.push_back(m);

  std::set<std::string> seen;
  // The same copy is reused in each round, so every round is a new activation. With even,
  // independent picks, 30 rounds miss one of the three models with a chance of about 3 * (2/3)^30,
  // roughly 1 in 64,000.
  for (int i = 0; i < 30; ++i) {
    ItemPool* item = f.pool->GetInstance(nullptr);
    int shown = 0;
    for (auto& model : item->listModel) {
      ASSERT_TRUE(model);
      EXPECT_TRUE(model->transform().IsChildOf(&item->transform())) << "the copy's own models";
      if (model->activeSelf()) {
        ++shown;
        seen.insert(model->name());
      }
    }
    EXPECT_EQ(shown, 1);
    item->ReturnToPool();
  }
  EXPECT_EQ(seen.size(), 3u);
}

// Collects the names of the fields that refer to an ItemPoolManager, in visiting order, and skips
// references of other types.
struct RefCounter : engine::RefVisitor {
  std::vector<std::string> names;
  void Visit(std::string_view name, engine::RefBase&, const engine::RefType& type) override {
    if (type.name == "ItemPoolManager") names.emplace_back(name);
  }
};

TEST(SpawnerTest, ListsItsThirtyThreePoolsAsEditorValues) {
  PoolFixture f;
  auto* spawner = f.world.CreateGameObject("Spawner")->AddComponent<game::Spawner>();
  RefCounter counter;
  spawner->VisitFields(counter);
  EXPECT_EQ(counter.names.size(), 33u);
  // The set drops duplicates, so an equal size means that no two fields share a name.
  EXPECT_EQ(std::set<std::string>(counter.names.begin(), counter.names.end()).size(), 33u);
  EXPECT_EQ(counter.names.front(), "arrowPool");
  EXPECT_EQ(counter.names.back(), "smokeEffectPool");
  EXPECT_EQ(game::Spawner::Instance(), spawner);
}

TEST(SpawnerTest, CoinsHopOutToARingAroundThePoint) {
  PoolFixture f;
  auto* spawner = f.world.CreateGameObject("Spawner")->AddComponent<game::Spawner>();
  spawner->moneyPool = f.MakePool("moneyPool", f.templateItem);

  const glm::vec3 point(2, 0, -1);
  spawner->SpawnCoinFrom(point, 4);
  spawner->SpawnCoinFrom(point, 0);  // nothing
  auto coins = f.world.FindObjectsOfType<ItemPool>();
  // The search also finds the template's own component, which is not a coin.
  std::erase(coins, f.templateItem);
  ASSERT_EQ(coins.size(), 4u);
  f.StepSeconds(0.1);
  // The hop starts at a height of 0.22, so a height above 1 means the coin has risen by more than
  // 0.78.
  for (ItemPool* c : coins) EXPECT_GT(c->transform().position().y, 1.0f) << "in the air mid-hop";
  // 0.55 s after the spawn in total, by which time the coins must have landed.
  f.StepSeconds(0.45);

  const glm::vec3 start = point + glm::vec3(0, 0.22f, 0);
  std::vector<float> angles;
  for (ItemPool* c : coins) {
    const glm::vec3 p = c->transform().position();
    EXPECT_NEAR(p.y, start.y, 1e-4);
    // The distance is measured in the ground plane, and the ring has a radius of 1.
    EXPECT_NEAR(glm::length(glm::vec2(p.x - start.x, p.z - start.z)), 1.f, 1e-4);
    angles.push_back(std::atan2(p.x - start.x, p.z - start.z));
  }
  std::sort(angles.begin(), angles.end());
  // Four coins share the full circle, so sorted neighbours lie a quarter turn apart. Comparing
  // differences leaves the ring's starting angle free, and three equal gaps fix the fourth, which
  // wraps around.
  for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], glm::half_pi<float>(), 1e-3);
}

TEST(SpawnerTest, TakesFromTheNamedPoolAndPlacesAndAnUnwiredPoolAsserts) {
  PoolFixture f;
  auto* spawner = f.world.CreateGameObject("Spawner")->AddComponent<game::Spawner>();
  spawner->starHitEffectPool = f.pool;
  // Two ways of being unwired are covered: this pool exists but has no template, while
  // smokeEffectPool is never assigned.
  spawner->appearPool = f.MakePool("appearPool", nullptr);

  const glm::quat turned = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
  ItemPool& star = game::Spawner::Take(&game::Spawner::starHitEffectPool, {1, 2, 3}, turned);
  EXPECT_EQ(star.Orgin(), f.pool);
  EXPECT_TRUE(star.gameObject().activeInHierarchy());
  EXPECT_NEAR(glm::length(star.transform().position() - glm::vec3(1, 2, 3)), 0.f, 1e-5);
  // A quaternion and its negative describe the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(star.transform().rotation(), turned)), 1.f, 1e-5);
  EXPECT_NE(&game::Spawner::Take(&game::Spawner::starHitEffectPool, {0, 0, 0}), &star);

  std::vector<std::string> asserts;
  // Records the messages in a local vector that the handler captures by reference, so the previous
  // handler has to be back in place before this test returns.
  engine::AssertHandler previous = engine::SetAssertHandler(
      [&](const char*, const std::string& message, const char*, int) { asserts.push_back(message); });
  EXPECT_THROW(game::Spawner::Take(&game::Spawner::smokeEffectPool, {0, 0, 0}), std::logic_error);
  EXPECT_THROW(game::Spawner::Take(&game::Spawner::appearPool, {0, 0, 0}), std::logic_error);
  engine::SetAssertHandler(previous);
  EXPECT_EQ(asserts, (std::vector<std::string>{
                         "the spawner's smokeEffectPool is wired to a pool with its template",
                         "the spawner's appearPool is wired to a pool with its template",
                     }));
}

TEST(PoolingObjectTest, KeepsSwitchedOffComponentsOfListedTypesForReuse) {
  PoolFixture f;
  auto* pooling = game::PoolingObject::Instance();
  GameObject* go = f.world.CreateGameObject("Đạn");
  engine::Ref<ItemPool> item = go->AddComponent<ItemPool>();

  pooling->DestroyPooling(item.Get());  // no list for the type yet: destroyed
  f.world.Step(kPoolDt);
  EXPECT_EQ(item, nullptr);

  GameObject* go2 = f.world.CreateGameObject("Đạn");
  auto* item2 = go2->AddComponent<ItemPool>();
  EXPECT_EQ(pooling->createPooling(item2), nullptr) << "the first request opens the list";
  // Now that a list exists for the type, the same call that destroyed the first item switches this
  // one off and keeps it.
  pooling->DestroyPooling(item2);
  EXPECT_FALSE(go2->activeSelf());
  EXPECT_EQ(pooling->createPooling(item2), item2);
  EXPECT_TRUE(go2->activeSelf());
  // The list is empty again after one item has been taken, so a kept item is given out once.
  EXPECT_EQ(pooling->createPooling(item2), nullptr);
}

}  // namespace
