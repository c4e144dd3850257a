/*
 * Checks the polygons an Image reports for its fill against a table of fill methods, origins,
 * directions and amounts. Each case is judged by total area and by two probe points, because area
 * alone can't tell a fill from the left from one from the right. Both helpers read the shape as a
 * list of convex, counter-clockwise polygons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/image.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;
using Shape = std::vector<std::vector<glm::vec2>>;

// Sums the shoelace formula over the polygons. Overlapping pieces count twice and a clockwise one
// subtracts, so either shows up as a wrong total.
float Area(const Shape& shape) {
  float total = 0.f;
  for (const auto& p : shape) {
    float a = 0.f;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    total += a * 0.5f;  // counter-clockwise polygons have positive area
  }
  return total;
}

bool Covers(const Shape& shape, glm::vec2 q) {
  for (const auto& p : shape) {
    bool inside = true;
    for (size_t i = 0; i < p.size() && inside; ++i) {
      const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
      // The cross product is zero or more when q lies on or to the left of edge a-b, so points on
      // the border count as covered.
      inside = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) >= 0.f;
    }
    if (inside) return true;
  }
  return false;
}

TEST(ImageFillTest, FilledShapeCoversTheFillAmountFromItsOrigin) {
  struct Case {
    const char* name;
    ImageType type;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // fraction of the rectangle
    // Coordinates run from -50 to 50 with y up. Filling 0.3 from the left covers x from -50 to
    // -20, so {-30, 0} is in and {0, 0} is out.
    glm::vec2 inside, outside;  // points of the 100x100 rectangle centred on its pivot
  };
  const Case cases[] = {
      {"simple image: all of it", ImageType::Simple, FillMethod::Horizontal, 0, true, 0.2f, 1.f, {45, 45}, {60, 0}},
      {"horizontal from the left", ImageType::Filled, FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {-30, 0}, {0, 0}},
      {"horizontal from the right", ImageType::Filled, FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {30, 0}, {0, 0}},
      {"vertical from the bottom", ImageType::Filled, FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0, -25}, {0, 25}},
      {"vertical from the top", ImageType::Filled, FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0, 40}, {0, 0}},
      {"full turn from the top, clockwise", ImageType::Filled, FillMethod::Radial360, 2, true, 0.25f, 0.25f, {25, 25}, {-25, 25}},
      {"full turn from the top, anticlockwise", ImageType::Filled, FillMethod::Radial360, 2, false, 0.25f, 0.25f, {-25, 25}, {25, 25}},
      {"three quarters from the bottom, clockwise", ImageType::Filled, FillMethod::Radial360, 0, true, 0.75f, 0.75f, {25, 25}, {25, -25}},
      {"a whole turn", ImageType::Filled, FillMethod::Radial360, 3, true, 1.f, 1.f, {-45, -45}, {0, 60}},
      {"quarter turn around the bottom left corner", ImageType::Filled, FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-40, 40}, {40, -40}},
      {"half turn around the bottom middle", ImageType::Filled, FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-25, 0}, {25, 0}},
      {"nothing at 0", ImageType::Filled, FillMethod::Radial360, 2, true, 0.f, 0.f, {100, 100}, {0, 0}},
      {"amounts past 1 are 1", ImageType::Filled, FillMethod::Horizontal, 0, true, 1.5f, 1.f, {45, 0}, {60, 0}},
  };
  test_support::UiFixture f;
  auto* image = f.Centered("Fill", nullptr, {100.f, 100.f})->AddComponent<Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One Image serves all the cases, so each must set every fill property or it would inherit the
    // previous case's value.
    image->type = c.type;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    const Shape shape = image->FilledShape();
    EXPECT_NEAR(Area(shape), c.area * 100.f * 100.f, 1.f);
    // With nothing filled there is no inside point to probe; that row's {100, 100} is only a
    // filler.
    if (c.area > 0.f) {
      EXPECT_TRUE(Covers(shape, c.inside));
    }
    EXPECT_FALSE(Covers(shape, c.outside));
  }
}

}  // namespace
