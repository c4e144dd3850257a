#pragma once
// The bytes of a navigation's mesh tiles and of the tile cache's layers, in slot order, to
// compare two bakes exactly.
#include <string>
#include <vector>

#include "engine/navigation/detail/nav_impl.hpp"
#include "engine/navigation/navigation.hpp"

namespace nav_test {

inline std::vector<std::string> MeshBytes(const engine::nav::Navigation& navigation) {
  std::vector<std::string> out;
  const engine::nav::detail::Impl& impl = navigation.impl();
  if (!impl.mesh || !impl.cache) return out;
  const dtNavMesh& mesh = *impl.mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) out.emplace_back(reinterpret_cast<const char*>(tile->data), tile->dataSize);
  }
  for (int i = 0; i < impl.cache->getTileCount(); ++i) {
    const dtCompressedTile* tile = impl.cache->getTile(i);
    if (tile && tile->header) out.emplace_back(reinterpret_cast<const char*>(tile->data), tile->dataSize);
  }
  return out;
}

}  // namespace nav_test
