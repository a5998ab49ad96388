#include "flow/face_edges.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/render/screen_roles.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace lip {

void FaceEdges::Describe(TypeBuilder<FaceEdges>&) {}
LIP_COMPONENT(FaceEdges);

void FaceEdges::Fit() {
  const SpriteRenderer* face = GetComponent<SpriteRenderer>();
  Node* bands[2] = {node()->child(0), node()->child(1)};
  if (!face || !bands[0] || !bands[1]) return;
  const Camera* camera = Camera::main();
  const bool inWorld = ScreenRoot::RootOf(*node()) == nullptr;
  const std::shared_ptr<Sprite>& picture = face->sprite;
  if (!picture || !picture->texture || !camera || !inWorld) {
    for (Node* b : bands) b->SetActive(false);
    fittedTo_ = nullptr;
    return;
  }
  // Out to the whole view's edge (with a little to spare), whatever the zoom.
  const float faceHalf = picture->worldSize().x / 2;
  const float beyond = camera->wholeHalfHeight() * camera->aspect() - faceHalf;
  const float width = beyond > 0.01f ? beyond + 0.1f : 0;
  for (Node* b : bands) b->SetActive(width > 0);
  if (width <= 0 || (fittedTo_ == picture->texture.get() && fittedWidth_ == width)) return;
  fittedTo_ = picture->texture.get();
  fittedWidth_ = width;
  const IntRect r = picture->rect;
  const IntRect columns[2] = {{r.x, r.y, 1, r.h}, {r.x + r.w - 1, r.y, 1, r.h}};
  for (int side = 0; side < 2; ++side) {
    SpriteRenderer* band = bands[side]->GetComponent<SpriteRenderer>();
    if (!band) continue;
    band->sprite = Sprite::Create(picture->texture, columns[side],
                                  {side == 0 ? 1.0f : 0.0f, picture->pivot.y}, picture->pixelsPerUnit);
    bands[side]->SetLocalPosition({side == 0 ? -faceHalf : faceHalf, 0, 0});
    bands[side]->SetLocalScale({width * picture->pixelsPerUnit, 1, 1});
  }
}

}  // namespace lip
