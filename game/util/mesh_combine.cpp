// Each part is combined in world space (its local-to-world matrix), so the combined object is
// meant to sit at the origin unrotated, as the parts' parent usually does.
#include "game/util/mesh_combine.h"

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_renderer.h"

void MeshCombine::Start() {
  const std::vector<engine::MeshFilter*> filters =
      gameObject().GetComponentsInChildren<engine::MeshFilter>();
  engine::Log("Total mesh found " + std::to_string(filters.size()));
  std::vector<engine::CombineInstance> pieces;
  pieces.reserve(filters.size());
  for (engine::MeshFilter* filter : filters) {
    pieces.push_back({filter->sharedMesh(), filter->transform().localToWorldMatrix()});
    filter->gameObject().SetActive(false);
  }
  auto* own = gameObject().GetComponent<engine::MeshFilter>();
  if (!own) {
    engine::Log("MeshCombine: " + gameObject().name + " has no mesh filter to combine into");
    gameObject().SetActive(true);
    return;
  }
  auto combined = std::make_shared<engine::Mesh>(gameObject().name + " combined");
  combined->CombineMeshes(pieces);
  own->SetSharedMesh(combined);
  gameObject().SetActive(true);
}
