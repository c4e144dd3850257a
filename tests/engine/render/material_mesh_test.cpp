/*
 * Checks what objects are drawn with: materials, which are shared until a renderer asks for its
 * own, and meshes composed from primitive parts. The material tests use a fixture with one shared
 * red material. The mesh tests compose small models with known numbers and compare vertices,
 * bounds and triangle counts. They also cover the sharing of equal composed meshes, the coarser
 * copy made for them, and the winding of the primitives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

using namespace engine;
using namespace engine::render;

class MaterialTest : public ::testing::Test {
 protected:
  MaterialTest() {
    World::SetCurrent(&world);
    world.CreateScene("Main");
    shared = std::make_shared<Material>("test_shared");
    shared->SetColor({1.f, 0.f, 0.f, 1.f});
  }
  // The renderers made here hold the same material, so a change that leaks from one to another can
  // be seen.
  MeshRenderer* Renderer(const char* name) {
    GameObject* go = world.CreateGameObject(name);
    go->AddComponent<MeshFilter>();
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    return r;
  }
  World world;
  std::shared_ptr<Material> shared;
};

TEST_F(MaterialTest, OwnMaterialIsACopyThatOnlyItsRendererSees) {
  MeshRenderer* a = Renderer("A");
  MeshRenderer* b = Renderer("B");
  // The first call to material() makes the renderer's own copy and later calls return it;
  // sharedMaterial() of the other renderer still gives the original.
  Material* own = a->material();
  own->SetColor("_MyColor", {0.6f, 0.8f, 1.f, 1.f});
  own->SetFloat("_Shininess", 0.5f);
  EXPECT_EQ(a->material(), own) << "asked again, the same instance";
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_FALSE(shared->HasProperty("_MyColor"));
  EXPECT_FLOAT_EQ(own->params().shininess, 0.5f);
  // A copy of the object shares what its original shows, and makes its own instance anew.
  GameObject* copy = world.Instantiate(a->gameObject());
  auto* c = copy->GetComponent<MeshRenderer>();
  // The original's own instance is what the copied object starts out sharing. Only the material()
  // call below gives the copy one for itself.
  EXPECT_EQ(c->sharedMaterial().get(), own);
  EXPECT_NE(c->material(), own);
}

TEST_F(MaterialTest, ArraysSwapAtRunTimeAndKeywordsAndFloatsReachTheParameters) {
  MeshRenderer* r = Renderer("Prop");
  auto frozen = std::make_shared<Material>("frozen");
  auto fuse = std::make_shared<Material>("fuse");
  // Replaces the single material of the fixture with two; the position in the list is kept.
  r->SetMaterials({frozen, fuse});
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  EXPECT_EQ(r->sharedMaterials()[1], fuse);
  fuse->EnableKeyword("GLOW_ON");
  fuse->SetFloat("_FadeAmount", 0.2f);
  fuse->SetTextureScale("_MainTex", {4.f, 2.f});
  EXPECT_TRUE(fuse->params().glowOn);
  EXPECT_FLOAT_EQ(fuse->params().fadeAmount, 0.2f);
  // Scale goes into the first two numbers and the offset into the last two, which stay 0.
  EXPECT_EQ(fuse->params().mainTexST, glm::vec4(4.f, 2.f, 0.f, 0.f));
  fuse->DisableKeyword("GLOW_ON");
  EXPECT_FALSE(fuse->params().glowOn);
  frozen->SetColor({1.f, 1.f, 1.f, 0.4f});
  EXPECT_TRUE(frozen->params().transparent) << "alpha below 1 draws blended";
}

// A blend shape describes a target pose for a part, and the mesh stores the difference for each
// vertex. Weights run from 0 to 100.
TEST(MeshTest, ComposedBlendShapeMovesItsPartsByWeightAndBakes) {
  World world;
  World::SetCurrent(&world);
  world.CreateScene("Main");
  MeshPart palm{"Box", {0, 0, 0}, {0, 0, 0}, {1, 0.2f, 1}, glm::vec4(1.f)};
  MeshPart finger{"Box", {0, 0, 1}, {0, 0, 0}, {0.2f, 0.2f, 1}, glm::vec4(1.f)};
  // The 1 is the index of the part in the list given to ComposeMesh, here the finger. Its pose
  // goes from (0, 0, 1) to (0, 1, 0.5) with the same rotation and scale, so each finger vertex
  // moves by +1 in y and -0.5 in z.
  BlendShapeDesc close{"Close_1", {PartPose{1, {0, 1, 0.5f}, {0, 0, 0}, {0.2f, 0.2f, 1}}}};
  auto mesh = ComposeMesh({palm, finger}, {close});
  ASSERT_EQ(mesh->GetBlendShapeIndex("Close_1"), 0);
  EXPECT_EQ(mesh->GetBlendShapeIndex("Open"), -1);
  const size_t fingerVertex = mesh->vertexCount() - 1;  // the finger's vertices come last
  const glm::vec3 rest = mesh->positions[fingerVertex];

  GameObject* hand = world.CreateGameObject("Hand");
  hand->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto* skin = hand->AddComponent<SkinnedMeshRenderer>();
  // Half weight gives half the movement: +0.5 in y and -0.25 in z.
  skin->SetBlendShapeWeight(0, 50.f);
  Mesh baked;
  skin->BakeMesh(baked);
  EXPECT_NEAR(baked.positions[fingerVertex].y, rest.y + 0.5f, 1e-5f);
  EXPECT_NEAR(baked.positions[fingerVertex].z, rest.z - 0.25f, 1e-5f);
  EXPECT_EQ(baked.positions[0], mesh->positions[0]) << "the palm does not move";
  skin->SetBlendShapeWeight(0, 100.f);
  // Bakes into the same mesh again. The result must be rest plus 1, not added to the earlier
  // half-way pose.
  skin->BakeMesh(baked);
  EXPECT_NEAR(baked.positions[fingerVertex].y, rest.y + 1.f, 1e-5f);
  // The pose is now part of the positions, so a baked mesh carries no shapes of its own.
  EXPECT_TRUE(baked.blendShapes.empty());
  EXPECT_GE(mesh->bounds().max.y, rest.y + 1.f - 1e-5f) << "bounds hold the posed shape";
}

// Filters composed of the same parts and shapes share one mesh while one of them holds it; any
// difference gets a mesh of its own.
TEST_F(MaterialTest, FiltersOfTheSamePartsShareOneMesh) {
  const MeshPart base{"Box", {0, 0.5f, 0}, {0, 30, 0}, {1, 1, 1}, glm::vec4(1.f)};
  const BlendShapeDesc lift{"Lift", {PartPose{0, {0, 1.f, 0}, {0, 0, 0}, {1, 1, 1}}}};
  // Makes a new object for each call and sets the parts before the mesh is asked for, because the
  // mesh is composed from them.
  const auto filter = [&](std::vector<MeshPart> parts, std::vector<BlendShapeDesc> shapes = {}) {
    auto* f = world.CreateGameObject("Model")->AddComponent<MeshFilter>();
    f->parts = std::move(parts);
    f->blendShapes = std::move(shapes);
    return f;
  };
  // Keeps the mesh alive for the whole test. The filter made here stays in the world too, so the
  // comparisons below are against a mesh that is still shared.
  const std::shared_ptr<Mesh> first = filter({base})->sharedMesh();
  EXPECT_EQ(filter({base})->sharedMesh().get(), first.get()) << "the same parts";
  // Each copy differs from the base in exactly one field, even by as little as one degree, so a
  // field left out of the comparison of parts would show up by name.
  MeshPart moved = base, turned = base, scaled = base, tinted = base, other = base;
  moved.position.x = 0.1f;
  turned.rotation.y = 31.f;
  scaled.scale.z = 2.f;
  tinted.color.r = 0.5f;
  other.primitive = "Sphere";
  const struct {
    const char* what;
    std::vector<MeshPart> parts;
    std::vector<BlendShapeDesc> shapes;
  } differing[] = {
      {"moved", {moved}, {}},           {"turned", {turned}, {}},           {"scaled", {scaled}, {}},
      {"tinted", {tinted}, {}},         {"another primitive", {other}, {}}, {"one part more", {base, base}, {}},
      {"a blend shape", {base}, {lift}}};
  for (const auto& c : differing) {
    const std::shared_ptr<Mesh> mesh = filter(c.parts, c.shapes)->sharedMesh();
    EXPECT_NE(mesh.get(), first.get()) << c.what;
    // Composed directly, without a filter. Equal contents show that the filter's mesh was built
    // from its own parts, not merely that it is a different object.
    const std::shared_ptr<Mesh> own = ComposeMesh(c.parts, c.shapes);
    EXPECT_EQ(mesh->positions, own->positions) << c.what;
    EXPECT_EQ(mesh->colors, own->colors) << c.what;
    EXPECT_EQ(mesh->blendShapeCount(), own->blendShapeCount()) << c.what;
  }
}

TEST(MeshTest, ComposedModelGetsACoarseCopyOfTheSameShapeWithItsBlendShapes) {
  MeshPart body{"Capsule", {0, 1, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, glm::vec4(1.f)};
  MeshPart head{"Sphere", {0, 1.8f, 0}, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, glm::vec4(1.f)};
  MeshPart hat{"Box", {0, 2.1f, 0}, {0, 0, 0}, {0.3f, 0.1f, 0.3f}, glm::vec4(1.f)};
  // Part 1 is the head: it sinks by 0.1, comes forward by 0.1 and tips by 20 degrees. Body and hat
  // are not posed.
  BlendShapeDesc nod{"Nod", {PartPose{1, {0, 1.7f, 0.1f}, {20, 0, 0}, {0.4f, 0.4f, 0.4f}}}};
  auto mesh = ComposeMesh({body, head, hat}, {nod});
  ASSERT_TRUE(mesh->lowDetail);
  const Mesh& coarse = *mesh->lowDetail;
  // The full mesh must have more than three times as many triangles as the coarse one.
  EXPECT_LT(coarse.triangleCount() * 3, mesh->triangleCount()) << "far fewer triangles";
  // The outline may differ by at most 0.02 on each side, so that switching between the two does
  // not change the model's size visibly.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(coarse.bounds().min[axis], mesh->bounds().min[axis], 0.02f) << "axis " << axis;
    EXPECT_NEAR(coarse.bounds().max[axis], mesh->bounds().max[axis], 0.02f) << "axis " << axis;
  }
  ASSERT_EQ(coarse.blendShapeCount(), 1);
  EXPECT_EQ(coarse.blendShapes[0].name, "Nod");
  // The shape needs one offset for each coarse vertex; offsets taken from the full mesh would not
  // fit in number.
  EXPECT_EQ(coarse.blendShapes[0].deltaPositions.size(), coarse.vertexCount());
  const auto moved = std::count_if(coarse.blendShapes[0].deltaPositions.begin(),
                                   coarse.blendShapes[0].deltaPositions.end(),
                                   [](glm::vec3 d) { return glm::length(d) > 1e-4f; });
  EXPECT_GT(moved, 0) << "the head nods in the coarse copy too";
  EXPECT_FALSE(ComposeMesh({hat})->lowDetail) << "boxes alone have nothing coarser";
  // The switch goes by the largest part with a coarser copy (the capsule, 1 m tall and 0.5 m
  // wide), not by the whole model.
  EXPECT_NEAR(mesh->detailRadius, glm::length(glm::vec3(0.25f, 0.5f, 0.25f)), 1e-3f);
  EXPECT_LT(mesh->detailRadius, glm::length(mesh->bounds().extents()));
}

// The winding of each triangle must agree with its stored normal, or back-face culling would hide
// the outside.
TEST(MeshTest, PrimitivesFaceOutwards) {
  for (const char* name : {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"}) {
    auto m = PrimitiveMesh(name);
    ASSERT_TRUE(m) << name;
    int outward = 0, inward = 0;
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      const glm::vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                      c = m->positions[m->indices[i + 2]];
      // The cross product of two edges points to the side from which the corners run
      // counter-clockwise. Its dot product with the first corner's normal is positive when both
      // point the same way.
      const glm::vec3 face = glm::cross(b - a, c - a);
      // A triangle without area has no usable direction and would be counted as inward.
      if (glm::length(face) < 1e-8f) continue;  // the poles' degenerate slivers
      (glm::dot(face, m->normals[m->indices[i]]) > 0 ? outward : inward)++;
    }
    EXPECT_EQ(inward, 0) << name;
    // Guards against a pass without any triangle counted, since zero inward faces would also hold
    // for an empty mesh.
    EXPECT_GT(outward, 0) << name;
  }
  // An unknown name gives a null mesh instead of some default shape.
  EXPECT_FALSE(PrimitiveMesh("Teapot"));
}

}  // namespace
