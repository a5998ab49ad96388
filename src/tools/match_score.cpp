#include "tools/match_score.h"

#include <fmt/format.h>

#include <algorithm>

#include "paint/color_appear.h"
#include "platform/core/log.h"
#include "platform/ui/picture.h"
#include "state/settings.h"

namespace lip {

int MatchStars(std::span<const LayerLook> layers) {
  if (layers.empty()) return 1;
  std::ptrdiff_t choices = 0, right = 0;
  for (const LayerLook& l : layers)
    if (l.choice) {
      ++choices;
      right += l.rightColour;
    }
  const bool covered = std::all_of(layers.begin(), layers.end(),
                                   [](const LayerLook& l) { return l.coverage >= kFullCoverage; });
  if (right == choices && covered) return 3;
  if (2 * right >= choices) return 2;
  return 1;
}

void MatchScore::Describe(TypeBuilder<MatchScore>& t) {
  t.Field("painters", &MatchScore::painters)
      .Field("swatches", &MatchScore::swatches)
      .Field("answers", &MatchScore::answers)
      .Field("stars", &MatchScore::stars)
      .Field("lit", &MatchScore::lit)
      .Field("unlit", &MatchScore::unlit);
}
LIP_COMPONENT(MatchScore);

namespace {

// The name of the row's swatch that wears its ring, or "" when none was picked.
std::string PickedIn(const Node* row) {
  if (!row) return "";
  for (const auto& swatch : row->children()) {
    const Node* ring = swatch->Find("Ring");
    if (ring && ring->activeSelf()) return swatch->name();
  }
  return "";
}

}  // namespace

std::vector<LayerLook> MatchScore::Looks() const {
  std::vector<LayerLook> looks;
  for (size_t i = 0; i < painters.size(); ++i) {
    LayerLook look;
    if (const ColorAppear* p = painters[i].get()) look.coverage = p->coverage();
    const std::string answer = i < answers.size() ? answers[i] : "";
    look.choice = !answer.empty();
    if (look.choice) {
      const std::string picked = PickedIn(i < swatches.size() ? swatches[i].get() : nullptr);
      look.rightColour = picked.empty() || picked == answer;
    }
    looks.push_back(look);
  }
  return looks;
}

void MatchScore::OnActivate() {
  Node* row = stars.get();
  if (!row) return;
  const bool shown = IsOn(Setting::kMatchScore);
  row->SetActive(shown);
  if (!shown) return;
  const std::vector<LayerLook> looks = Looks();
  const int n = MatchStars(looks);
  for (size_t i = 0; i < row->childCount(); ++i)
    SetPicture(row->child(i), static_cast<int>(i) < n ? lit : unlit);
  std::string covered;
  for (const LayerLook& l : looks) covered += fmt::format("{}{:.3f}", covered.empty() ? "" : " ", l.coverage);
  LogInfo("match score: {} of 3 stars over {} layers (covered {})", n, looks.size(), covered);
}

}  // namespace lip
