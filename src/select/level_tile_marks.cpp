/*
 * Marks one level tile from stored progress and animates its lock. The check mark is set once, at
 * the first run; Shake only starts a countdown, which OnFrame turns into rotation frame by frame.
 */
#include "select/level_tile_marks.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace lip {

void LevelTileMarks::Describe(TypeBuilder<LevelTileMarks>& t) {
  t.Field("levelName", &LevelTileMarks::levelName)
      .Field("doneKey", &LevelTileMarks::doneKey)
      .Field("check", &LevelTileMarks::check)
      .Field("lock", &LevelTileMarks::lock)
      .Field("shakeTime", &LevelTileMarks::shakeTime)
      .Field("shakeDegrees", &LevelTileMarks::shakeDegrees);
  t.Op("Shake", &LevelTileMarks::Shake);
}
LIP_COMPONENT(LevelTileMarks);

int LevelTileMarks::level() const { return node()->siblingIndex() + 1; }

bool LevelTileMarks::finished() const {
  if (!doneKey.empty()) return GetPrefs().GetInt(doneKey + std::to_string(level())) == 1;
  // With progress 5, tile 4 is finished while tile 5 is merely open, hence the strict comparison.
  return GetPrefs().GetInt(levelName) > level();
}

void LevelTileMarks::OnFirstRun() {
  if (Node* c = check.get()) c->SetActive(finished());
}

void LevelTileMarks::Shake() {
  // Only a lock that shows is shaken; an open tile's click starts its level instead.
  Node* l = lock.get();
  if (!l || !l->activeInHierarchy()) return;
  shakeLeft_ = shakeTime;
}

void LevelTileMarks::OnFrame() {
  if (shakeLeft_ <= 0) return;
  Node* l = lock.get();
  // The countdown runs even when the lock is gone, so shaking() still ends.
  shakeLeft_ -= Engine::Current().time().deltaTime;
  if (!l) return;
  if (shakeLeft_ <= 0) {
    shakeLeft_ = 0;
    l->SetLocalEulerAngles({0, 0, 0});
    return;
  }
  // Four swings, dying away.
  const float done = 1 - shakeLeft_ / shakeTime;
  // With shakeDegrees 16, the first peak comes at done = 1/16: 16 * 15/16 * 1 = 15 degrees.
  const float angle = shakeDegrees * (1 - done) * std::sin(done * 4 * 2 * 3.14159265f);
  l->SetLocalEulerAngles({0, 0, angle});
}

}  // namespace lip
