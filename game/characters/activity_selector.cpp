/*
 * Builds activity tables and picks rows from them at random.
 */
#include "game/characters/activity_selector.hpp"

namespace game {

ActivityTable MakeActivityTable(std::initializer_list<NPCActivityPickUp> rows) {
  ActivityTable table;
  for (const NPCActivityPickUp& row : rows) table.push_back(std::make_shared<NPCActivityPickUp>(row));
  return table;
}

ActivityTable ReducedTable(const ActivityTable& table, size_t leftOut) {
  // Clamped because size_t would wrap: leaving 5 out of 3 rows gives an empty table, leaving 2 out
  // of 5 keeps the first 3.
  const size_t kept = leftOut >= table.size() ? 0 : table.size() - leftOut;
  return ActivityTable(table.begin(), table.begin() + static_cast<long>(kept));
}

float WeightedSelector::SumOfWeights() const {
  float sum = 0.f;
  for (const auto& row : rows_) sum += row->weight;
  return sum;
}

NPCActivityPickUp* WeightedSelector::Draw(engine::Random& random) const {
  std::vector<float> weights;
  weights.reserve(rows_.size());
  for (const auto& row : rows_) weights.push_back(row->weight);
  // weights follows row order, so the picked index is also the row's; negative means no pick.
  const int index = random.WeightedPick(weights);
  return index < 0 ? nullptr : rows_[static_cast<size_t>(index)].get();
}

}  // namespace game
