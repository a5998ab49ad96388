// Choosing a face: the play scene's face panel, the selection panel's start button, free style,
// and the category highlight of the main selection.
#include <gtest/gtest.h>

#include "../platform/ui_scene.h"
#include "common/game_fixture.h"
#include "flow/face_panel.h"
#include "flow/play.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "select/casual_select.h"
#include "select/main_catagory_hilight.h"
#include "state/app_controller.h"

namespace lip::test {
namespace {

// 200 / 255 is about 0.784. The tests compare colours for equality, so this must give exactly the
// floats that the code under test sets.
constexpr Color kGrey{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The chosen face, the level context and the remembered category live in statics that outlast a
// scene, so each test clears them first.
class FaceChoice : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    ResetGameState();
    MainCatagoryHilight::ResetForTests();
  }
  // A window (the root) holding a panel of four face buttons side by side, each with a lock mark.
  Node* MakeFaces(Node* window) {
    Node* faces = window->AddChild("Faces");
    for (int i = 0; i < 4; ++i) {
      // The centres are -270, -90, 90 and 270; with faces 160 wide that leaves gaps of 20, so a
      // tap on a centre hits one face only.
      Node* face =
          MakeImage(faces, "Face" + std::to_string(i + 1), {-270.0f + 180 * i, 0}, {160, 280})->node();
      // Every face starts grey, so a test can see that choosing one turns the other three white.
      face->AddComponent<Button>()->normalColor = kGrey;
      face->AddChild("Lock");
    }
    return faces;
  }
  // The tap also makes the node the event system's selected one, and that is where FaceSelect
  // looks for the pressed face, as it is not passed one.
  void Press(Node* n) { Tap(NodeToScreenPoint(*n, {0, 0, 0})); }
};

TEST_F(FaceChoice, TheThirdFaceOfThePlaySceneGreysItsButtonAndClosesThePanel) {
  Node* window = MakeCanvas("FaceWindow")->node();
  Node* faces = MakeFaces(window);
  Node* tick = window->AddChild("Tick");
  int confirmed = 0;
  // The test never taps the tick itself; a count of one means the panel pressed it once on its
  // own.
  tick->AddComponent<Button>()->AddListener([&] { ++confirmed; });
  FacePanel* panel = faces->AddComponent<FacePanel>();
  panel->tick = tick;
  for (const auto& face : faces->children()) {
    // Child 0 is the lock mark made in MakeFaces; adding the panel component has already hidden
    // it.
    EXPECT_FALSE(face->child(0)->activeSelf()) << "all faces are open";
    face->GetComponent<Button>()->AddListener([panel] { panel->FaceSelect(); });
  }
  CasualSelect::SpecialOrMatching = "Matching";

  // Children count from 0 and faces from 1, so child 2 is "Face3" and the stored choice is "3".
  Press(faces->child(2));
  EXPECT_EQ(AppController::faceSelected, "3");
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(faces->child(i)->GetComponent<Button>()->normalColor, i == 2 ? kGrey : kWhite) << i;
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(confirmed, 1);
  // No level in this scene: the face change fails inside the panel and is only logged.
  EXPECT_EQ(AppController::faceSelected, "3");
}

TEST_F(FaceChoice, NothingPressedChangesNothing) {
  Node* faces = MakeFaces(MakeCanvas("FaceWindow")->node());
  FacePanel* panel = faces->AddComponent<FacePanel>();
  // With nothing selected FaceSelect must leave early: no face is stored and the window stays
  // open.
  events().SetSelected(nullptr);
  panel->FaceSelect();
  EXPECT_TRUE(AppController::faceSelected.empty());
  EXPECT_TRUE(faces->root()->activeSelf());
}

TEST_F(FaceChoice, TheSelectionPanelEnablesItsStartButtonOnlyForOneOfItsFaces) {
  Node* window = MakeCanvas("FacePanel")->node();
  Node* faces = MakeFaces(window);
  Image* startLook = MakeImage(window, "Start", {0, -400}, {300, 100});
  // Look and button are both set to the disabled state, because a valid choice has to change the
  // two of them.
  startLook->greyscale = true;
  Button* start = startLook->node()->AddComponent<Button>();
  start->interactable = false;
  // Named like a face but placed on the window, outside the faces panel, so selecting it must not
  // count as a choice.
  Node* stranger = MakeImage(window, "Face9", {0, 400}, {100, 100})->node();
  stranger->AddComponent<Button>();

  Play* play = faces->AddComponent<Play>();
  events().SetSelected(stranger);
  play->FaceSelect(startLook->node());
  EXPECT_TRUE(AppController::faceSelected.empty());
  EXPECT_FALSE(start->interactable);
  EXPECT_TRUE(startLook->greyscale);

  // These faces have no listeners, so the press only moves the selection; the call below then
  // reads it and enables the start button it is given.
  Press(faces->child(3));
  play->FaceSelect(startLook->node());
  EXPECT_EQ(AppController::faceSelected, "4");
  EXPECT_TRUE(start->interactable);
  EXPECT_FALSE(startLook->greyscale);
  EXPECT_TRUE(GetAnalytics().events().empty()) << "only the level's face change reports";
}

TEST_F(FaceChoice, InGamePlayAndFreeStyleSetTheFaceDirectly) {
  Node* window = MakeCanvas("FaceWindow")->node();
  Node* faces = MakeFaces(window);
  // The face comes from the argument and not from the selection: "12" is stored although this
  // panel has just four faces.
  faces->child(0)->AddComponent<Play>()->FaceSelectInGamePlay("12");
  EXPECT_EQ(AppController::faceSelected, "12");
  EXPECT_FALSE(window->activeSelf());

  // Free style puts "bg/Faces/12" and "bg/Faces/012" on its two pictures; this root has neither.
  Image* background = MakeImage(MakeCanvas("Free")->node(), "Bg", {0, 0}, {720, 1280});
  // Starts with a picture, so the null sprite at the end shows that a missing resource clears the
  // image instead of leaving the old one.
  background->sprite = MakeSprite(2, 2);
  Play* free = background->node()->AddComponent<Play>();
  free->bg = background->node();
  free->FaceSelectFreeScene();
  EXPECT_EQ(background->sprite, nullptr);

  Play* faceButton = MakeCanvas("Level")->node()->AddComponent<Play>();
  faceButton->bg = window;
  // The window was closed by the in-game choice above, so this shows FaceButton opening the node
  // held in bg.
  faceButton->FaceButton();
  EXPECT_TRUE(window->activeSelf());
}

TEST_F(FaceChoice, TheLastChosenCategoryIsGreyWhenTheMenuComesBack) {
  auto build = [&] {
    Node* row = engine.CreateNode("Categories");
    // Kept inactive until the buttons and the highlight component are in place, so that activation
    // finds all four children.
    row->SetActive(false);
    for (int i = 0; i < 4; ++i) row->AddChild("Category" + std::to_string(i))->AddComponent<Button>();
    row->AddComponent<MainCatagoryHilight>();
    row->SetActive(true);
    return row;
  };
  Node* before = build();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(before->child(i)->GetComponent<Button>()->normalColor, kWhite) << i;

  // "04 zNature" belongs to child 1. The row built next has a new component, so the choice has to
  // outlive the one that received it.
  before->GetComponent<MainCatagoryHilight>()->myName("04 zNature");
  Node* after = build();
  for (int i = 0; i < 4; ++i) {
    const Button* b = after->child(i)->GetComponent<Button>();
    EXPECT_EQ(b->normalColor, i == 1 ? kGrey : kWhite) << i;
    // A default-made button supplies the expected colour: the highlight may change normalColor and
    // nothing else in the set.
    EXPECT_EQ(b->pressedColor, Button().pressedColor) << "the rest of the colour set stays";
  }
}

}  // namespace
}  // namespace lip::test
