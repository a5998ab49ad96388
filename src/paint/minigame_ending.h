// What turns the four mini-games into games a player finishes: the goal's progress on screen,
// the moment of finishing (a celebration, then a panel with the way on), the record that each was
// finished, and the mark on the mini-games panel that shows it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace lip {

class ColorTest;
class SpriteRenderer;
class TestColor;
class Text;
class TextureAppear;
class newColoring;

// The end of a mini-game: Finish stores the game's key, starts the celebration and, a moment
// later, shows the panel (a "well done" and the way on). Finishing twice does nothing more.
class MiniGameEnding : public Component {
 public:
  std::string doneKey;       // stored as 1 once finished
  Handle<Node> panel;        // shown `delay` seconds after finishing
  Handle<Node> celebration;  // shown at once (particles, a cheer)
  Handle<Node> hide;         // the goal's hint, which has done its work
  float delay = 1.0f;

  static void Describe(TypeBuilder<MiniGameEnding>& t);

  void Finish();
  void ShowPanel();
  // Plays the same mini-game again from its start.
  void Again();
  // Back to playing on the same board: the panel and the celebration go, the game may finish again.
  void Reset();
  bool finished() const { return finished_; }

 protected:
  void OnFirstRun() override;

 private:
  bool finished_ = false;
};

// On a mini-game's button of the mini-games panel: shows `mark` while the game's key says it was
// finished.
class FinishedMark : public Component {
 public:
  std::string key;
  Handle<Node> mark;

  static void Describe(TypeBuilder<FinishedMark>& t);

 protected:
  void OnActivate() override;
};

// A picture that fades out where a surface stood, so what vanishes at once reads as wiping away:
// a copy of `texels` shown by `node`'s sprite renderer over `seconds`, then the node hides.
void FadeOutCopy(Node* node, const Texture& texels, float seconds);

// The wipe-off's goal: "Wiped N %" of what finishes it, and at the finish the last of the clay
// fading away, the "well done" with the sparkle, and the next game announced before it loads.
class WipeOffProgress : public Component {
 public:
  Handle<newColoring> wipe;
  Handle<Text> label;
  Handle<Node> fade;  // a sprite over the clay, for the clay's last look
  Handle<MiniGameEnding> ending;
  float fadeSeconds = 1.2f;

  static void Describe(TypeBuilder<WipeOffProgress>& t);
  int percent() const;

 protected:
  void OnFrame() override;

 private:
  std::shared_ptr<Texture> lastLook_;
  int shown_ = -1;
};

// The scratch card's goal: "Scratched N %" of the cover, and past `share` of it the rest of the
// cover fades away with its "Scratch me!", and the game is finished. Renew puts a fresh cover on.
class ScratchCard : public Component {
 public:
  Handle<ColorTest> eraser;
  Handle<Text> label;
  Handle<Node> fade;
  Handle<MiniGameEnding> ending;
  float share = 0.7f;
  float fadeSeconds = 0.8f;

  static void Describe(TypeBuilder<ScratchCard>& t);

  void Renew();
  float scratched() const;

 protected:
  void OnFrame() override;

 private:
  void Measure();
  int cover_ = 0;      // texels of the fresh cover that hide the picture
  int erased_ = 0;     // of those, scratched off
  uint64_t seen_ = 0;  // the cover's version last measured
  int shown_ = -1;
  bool cleared_ = false;
};

// The practice board's goal: paint 80 % of the colour lips (texels made opaque) and reveal 80 %
// of the pattern, each share on its label; both done, the board is finished. PeekPattern shows the
// pattern on the lips for a moment, then the painting as it was.
class PracticeGoal : public Component {
 public:
  static constexpr float kGoal = 0.8f;
  Handle<TestColor> colour;
  Handle<TextureAppear> pattern;
  std::shared_ptr<Texture> patternPicture;  // the pattern the hard brush reveals
  Handle<Text> colourLabel, patternLabel;
  Handle<MiniGameEnding> ending;
  float peekSeconds = 1.5f;

  static void Describe(TypeBuilder<PracticeGoal>& t);

  void PeekPattern();
  void EndPeek();
  float colourShare() const;
  float patternShare() const;

 protected:
  void OnFrame() override;

 private:
  std::vector<Rgba8> beforePeek_;
  int colourShown_ = -1, patternShown_ = -1;
};

}  // namespace lip
