#pragma once
// One row of a character's activity table and the weighted draw over a table. A reduced table
// holds the same row objects as a prefix of the full one, so a weight changed on a row changes
// both draws.
#include <memory>
#include <vector>

#include "engine/core/random.hpp"
#include "game/characters/npc_activity.hpp"

namespace game {

struct NPCActivityPickUp {
  NPCActivity activity = NPCActivity::Idle;
  float weight = 0.f;  // drawn with probability weight / the table's sum
};

using ActivityTable = std::vector<std::shared_ptr<NPCActivityPickUp>>;

// Builds a table from (activity, weight) rows, one new row object each.
ActivityTable MakeActivityTable(std::initializer_list<NPCActivityPickUp> rows);
// The first `rows.size() - leftOut` rows of `table`, the same row objects.
ActivityTable ReducedTable(const ActivityTable& table, size_t leftOut);

class WeightedSelector {
 public:
  WeightedSelector() = default;
  explicit WeightedSelector(ActivityTable rows) : rows_(std::move(rows)) {}
  bool empty() const { return rows_.empty(); }
  const ActivityTable& rows() const { return rows_; }
  float SumOfWeights() const;
  // A row with probability weight / sum, read at the draw; null for an empty table.
  NPCActivityPickUp* Draw(engine::Random& random) const;

 private:
  ActivityTable rows_;
};

}  // namespace game
