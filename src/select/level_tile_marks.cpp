#include "select/level_tile_marks.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/ui/picture.h"
#include "platform/ui/text.h"
#include "state/level_stars.h"
#include "state/settings.h"

namespace lip {

void LevelTileMarks::Describe(TypeBuilder<LevelTileMarks>& t) {
  t.Field("levelName", &LevelTileMarks::levelName)
      .Field("doneKey", &LevelTileMarks::doneKey)
      .Field("check", &LevelTileMarks::check)
      .Field("lock", &LevelTileMarks::lock)
      .Field("stars", &LevelTileMarks::stars)
      .Field("caption", &LevelTileMarks::caption)
      .Field("lit", &LevelTileMarks::lit)
      .Field("unlit", &LevelTileMarks::unlit)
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

int LevelTileMarks::bestStars() const { return BestStars(GetPrefs(), levelName, level()); }

void LevelTileMarks::OnFirstRun() {
  if (Node* c = check.get()) c->SetActive(finished());
  Node* row = stars.get();
  if (!row) return;
  const int n = IsOn(Setting::kMatchScore) ? bestStars() : 0;
  row->SetActive(n > 0);
  for (size_t i = 0; i < row->childCount(); ++i)
    SetPicture(row->child(i), static_cast<int>(i) < n ? lit : unlit);
}

void LevelTileMarks::Shake() {
  // Only a lock that shows is shaken; an open tile's click starts its level instead.
  Node* l = lock.get();
  if (!l || !l->activeInHierarchy()) return;
  shakeLeft_ = shakeTime;
}

void LevelTileMarks::OnFrame() {
  if (Node* c = caption.get()) {
    const Node* label = node()->childCount() > 0 ? node()->child(0) : nullptr;
    const bool labelShown = label && label != c && label->activeSelf();
    if (c->activeSelf() == labelShown) {
      c->SetActive(!labelShown);
      if (Text* text = c->GetComponent<Text>()) text->text = "Level " + std::to_string(level());
    }
  }
  if (shakeLeft_ <= 0) return;
  Node* l = lock.get();
  shakeLeft_ -= Engine::Current().time().deltaTime;
  if (!l) return;
  if (shakeLeft_ <= 0) {
    shakeLeft_ = 0;
    l->SetLocalEulerAngles({0, 0, 0});
    return;
  }
  // Four swings, dying away.
  const float done = 1 - shakeLeft_ / shakeTime;
  const float angle = shakeDegrees * (1 - done) * std::sin(done * 4 * 2 * 3.14159265f);
  l->SetLocalEulerAngles({0, 0, angle});
}

void CategoryStarTotal::Describe(TypeBuilder<CategoryStarTotal>& t) {
  t.Field("levelName", &CategoryStarTotal::levelName).Field("levels", &CategoryStarTotal::levels);
}
LIP_COMPONENT(CategoryStarTotal);

void CategoryStarTotal::OnActivate() {
  Text* text = GetComponent<Text>();
  if (!text) return;
  const bool shown = IsOn(Setting::kMatchScore);
  text->SetEnabled(shown);
  if (Node* icon = node()->Find("Star")) icon->SetActive(shown);
  if (!shown) return;
  text->text = std::to_string(CategoryStars(GetPrefs(), levelName, levels)) + " / " +
               std::to_string(kMostStars * levels);
}

}  // namespace lip
