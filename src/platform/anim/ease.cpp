/*
 * Maps an ease chosen at run time to its curve and to its spelling. Evaluate passes the time to
 * the matching function in ease.h, while EaseByName and EaseName search one shared table in
 * opposite directions, so a name that parses prints back unchanged.
 */
#include "platform/anim/ease.h"

#include <array>
#include <utility>

namespace lip {

namespace {

// A new enumerator needs a row here and a case in Evaluate; the array size is explicit and has to
// grow with it.
constexpr std::array<std::pair<Ease, const char*>, 15> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
}};

}  // namespace

float Evaluate(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return ease::Linear(t);
    case Ease::InQuad: return ease::InQuad(t);
    case Ease::OutQuad: return ease::OutQuad(t);
    case Ease::InOutQuad: return ease::InOutQuad(t);
    case Ease::InCubic: return ease::InCubic(t);
    case Ease::OutCubic: return ease::OutCubic(t);
    case Ease::InOutCubic: return ease::InOutCubic(t);
    case Ease::InSine: return ease::InSine(t);
    case Ease::OutSine: return ease::OutSine(t);
    case Ease::InOutSine: return ease::InOutSine(t);
    case Ease::InBack: return ease::InBack(t);
    case Ease::OutBack: return ease::OutBack(t);
    case Ease::OutBounce: return ease::OutBounce(t);
    case Ease::InElastic: return ease::InElastic(t);
    case Ease::OutElastic: return ease::OutElastic(t);
  }
  // Reached only by a value outside the enumerators, which then moves linearly.
  return t;
}

std::optional<Ease> EaseByName(std::string_view name) {
  for (const auto& [e, n] : kNames)
    if (name == n) return e;
  return std::nullopt;
}

const char* EaseName(Ease e) {
  for (const auto& [value, n] : kNames)
    if (value == e) return n;
  // Not a name in the table, so EaseByName turns it back into nullopt.
  return "?";
}

}  // namespace lip
