/*
 * Loads each character body from its model file and checks what is expected of it: a skinned mesh
 * under a triangle limit, a lighter copy, certain named bones, an idle clip and a standing pose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/model_asset.hpp"
#include "tests/support/test_world.hpp"

namespace {

namespace an = engine::animation;

// The generated bodies as the game reads them.
TEST(BodiesTest, EveryBodyIsLowPolySkinnedWithACoarseCopyAndTheBonesTheRagdollNames) {
  test_support::TestWorld w;
  const std::vector<std::string> bodies = {"man",     "woman", "boy", "old_man", "old_woman", "thief", "monkey",
                                           "gorilla", "robot", "dog", "cat",     "pig",       "parrot"};
  for (const std::string& name : bodies) {
    SCOPED_TRACE(name);
    std::string error;
    auto model = an::LoadModel("models/" + name + ".glb", &error);
    ASSERT_TRUE(model) << error;
    // Fatal, like the lowDetail check below, because the lines after it index or dereference what
    // it proves to be there.
    ASSERT_EQ(model->meshes.size(), 2u);  // the body and its coarse copy
    const auto& body = model->meshes[0];
    EXPECT_TRUE(body->skinned());
    EXPECT_LT(body->triangleCount(), 2000u);
    ASSERT_TRUE(body->lowDetail);
    EXPECT_LT(body->lowDetail->triangleCount(), body->triangleCount());
    // FindNode returns an index, and 0 is a valid one, so only a negative result counts as
    // missing.
    for (const char* bone : {"Hips", "Head", "LeftUpperLeg", "RightUpperLeg", "RightToe"})
      EXPECT_GE(model->FindNode(bone), 0) << bone;
    EXPECT_TRUE(model->FindClip("idle"));
    // Standing: the feet on the floor, the head up.
    EXPECT_NEAR(body->bounds().min.y, 0.f, 0.05f);
    EXPECT_GT(body->bounds().max.y, 0.25f);
  }
}

}  // namespace
