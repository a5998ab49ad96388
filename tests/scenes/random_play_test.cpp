// Every scene of the game played by a restless finger: taps, drags and the back key at random
// places, from a fixed seed. Whatever it opens or loads, the game must go on (the sanitizer build
// checks that no memory is misused on the way).
#include <cctype>
#include <random>
#include <string>

#include "selection_scene.h"

namespace lip::test {
namespace {

class RandomPlay : public SelectionContentScene, public ::testing::WithParamInterface<std::string> {};

TEST_P(RandomPlay, TheGameGoesOnWhateverThePlayerTouches) {
  Load(GetParam());
  std::mt19937 rng(20261223);
  auto coin = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto x = [&] { return static_cast<float>(std::uniform_int_distribution<int>(5, 715)(rng)); };
  auto y = [&] { return static_cast<float>(std::uniform_int_distribution<int>(5, 1275)(rng)); };
  Wait(0.5f);
  for (int step = 0; step < 150; ++step) {
    if (coin(0.55)) {
      DownAt({x(), y()});
      Up();
    } else if (coin(0.7)) {
      DownAt({x(), y()});
      MoveTo({x(), y()}, 1 + static_cast<int>(rng() % 12));
      Up();
    } else if (coin(0.3)) {
      input().PressBack();
      Frames(1);
    } else {
      Wait(0.5f);
    }
  }
  Wait(2);
  EXPECT_FALSE(engine.activeSceneName().empty());
  EXPECT_FALSE(engine.Roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomPlay, ::testing::ValuesIn(BuildTableSceneNames()),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace lip::test
