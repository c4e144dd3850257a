#pragma once
// The bytes of a navigation's mesh tiles and of the tile cache's layers, in slot order, to
// compare two bakes exactly; and the mesh's polygons alone, to compare meshes whose tiles were
// linked in another order.
#include <algorithm>
#include <string>
#include <tuple>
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

// Per tile, in tile position and layer order: its vertices, polygons (corners, neighbours,
// flags, area) and detail meshes, without the links Detour makes when it adds the tile.
inline std::vector<std::string> MeshShape(const engine::nav::Navigation& navigation) {
  std::vector<std::tuple<int, int, int, std::string>> tiles;
  const dtNavMesh* mesh = navigation.impl().mesh;
  if (!mesh) return {};
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (!tile || !tile->header) continue;
    const dtMeshHeader& h = *tile->header;
    std::string bytes;
    const auto add = [&bytes](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
    add(tile->verts, sizeof(float) * 3 * static_cast<size_t>(h.vertCount));
    for (int p = 0; p < h.polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      add(poly.verts, sizeof(poly.verts));
      add(poly.neis, sizeof(poly.neis));
      add(&poly.flags, sizeof(poly.flags));
      add(&poly.vertCount, sizeof(poly.vertCount));
      add(&poly.areaAndtype, sizeof(poly.areaAndtype));
    }
    add(tile->detailMeshes, sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount));
    add(tile->detailVerts, sizeof(float) * 3 * static_cast<size_t>(h.detailVertCount));
    add(tile->detailTris, 4 * static_cast<size_t>(h.detailTriCount));
    tiles.emplace_back(h.x, h.y, h.layer, std::move(bytes));
  }
  std::sort(tiles.begin(), tiles.end());
  std::vector<std::string> out;
  for (auto& t : tiles) out.push_back(std::move(std::get<3>(t)));
  return out;
}

}  // namespace nav_test
