#pragma once
// The data loaders report with the one error type of the JSON reader.
#include "engine/platform/load_status.hpp"

namespace engine::data {
using platform::LoadStatus;
}  // namespace engine::data
