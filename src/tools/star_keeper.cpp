#include "tools/star_keeper.h"

#include "platform/core/log.h"
#include "platform/services/services.h"
#include "state/app_controller.h"
#include "state/level_stars.h"
#include "state/settings.h"
#include "tools/match_score.h"

namespace lip {

void StarKeeper::Describe(TypeBuilder<StarKeeper>&) {}
LIP_COMPONENT(StarKeeper);

void StarKeeper::OnActivate() {
  if (!IsOn(Setting::kMatchScore)) return;
  const MatchScore* score = GetComponent<MatchScore>();
  if (!score) {
    LogWarning("stars of \"{}\": no match score beside them", node()->name());
    return;
  }
  const std::vector<LayerLook> looks = score->Looks();
  KeepStars(GetPrefs(), AppController::folderlevelName, AppController::currentLevelSelected,
            MatchStars(looks));
}

}  // namespace lip
