// Event triggers: pointer events bound to operations by name, read from a scene file's lists, and
// a trigger holding every pointer event so its element's ancestors never see them.
#include "platform/ui/event_trigger.h"

#include "ui_scene.h"

namespace lip::test {
namespace {

// Counts the pointer events that reach its node, and the operations triggers call on it.
class PointerProbe : public Component, public PointerHandler {
 public:
  // Registering the methods under these names lets the "op" strings of a trigger's list find them.
  // A name left out here, such as "Nope" below, cannot be bound.
  static void Describe(TypeBuilder<PointerProbe>& t) {
    t.Op("Pressed", &PointerProbe::Pressed)
        .Op("Dragged", &PointerProbe::Dragged)
        .Op("Clicked", &PointerProbe::Clicked);
  }
  void Pressed() { ++pressed; }
  void Dragged() { ++dragged; }
  void Clicked() { ++clicked; }
  // These two count events delivered to the probe's own node, while pressed, dragged and clicked
  // count calls made through a trigger. Separate counters let the test tell the two routes apart.
  void OnPointerDown(const PointerEventData&) override { ++downsSeen; }
  void OnDrag(const PointerEventData&) override { ++dragsSeen; }
  int pressed = 0, dragged = 0, clicked = 0, downsSeen = 0, dragsSeen = 0;
};
LIP_COMPONENT(PointerProbe);

class EventTriggerScene : public UiScene {};

TEST_F(EventTriggerScene, ListsCallTheirOperationsAndNoEventPassesToTheParent) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* outer = MakeImage(canvas->node(), "Sticker", {0, 0}, {300, 300});
  auto* probe = outer->node()->AddComponent<PointerProbe>();
  Image* handle = MakeImage(outer->node(), "Handle", {0, 0}, {100, 100});
  auto* trigger = handle->node()->AddComponent<EventTrigger>();
  EXPECT_EQ(ReadField(*trigger, "pointerDown",
                      {{{
                            "target",
                            "..",
                        },
                        {"component", "PointerProbe"},
                        {"op", "Pressed"}}},
                      canvas->node()),
            "");
  EXPECT_EQ(ReadField(*trigger, "drag",
                      {{{"target", ".."}, {"component", "PointerProbe"}, {"op", "Dragged"}}}, canvas->node()),
            "");
  // PointerProbe registers no operation called "Nope", so reading the list gives an error text
  // instead of the empty string that means success.
  EXPECT_NE(ReadField(*trigger, "pointerClick",
                      {{{"target", ".."}, {"component", "PointerProbe"}, {"op", "Nope"}}}, canvas->node()),
            "");
  Frame();

  Down({360, 640});
  MoveTo({390, 640});
  MoveTo({420, 650});
  Up({420, 650});
  EXPECT_EQ(probe->pressed, 1);
  // The number of drag events two moves produce is left open, so at least one is enough.
  EXPECT_GE(probe->dragged, 1);
  EXPECT_EQ(probe->downsSeen, 0) << "the trigger holds the press";
  EXPECT_EQ(probe->dragsSeen, 0);

  // Outside the handle the element gets its own events.
  Down({360, 760});
  // This press is 120 px above the centre: past the handle's half height of 50 but within the
  // sticker's 150.
  Up({360, 760});
  EXPECT_EQ(probe->downsSeen, 1);
  EXPECT_EQ(probe->pressed, 1);
}

TEST_F(EventTriggerScene, AHandlerThatDestroysTheElementEndsTheRunSafely) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* handle = MakeImage(canvas->node(), "Handle", {0, 0}, {100, 100});
  auto* trigger = handle->node()->AddComponent<EventTrigger>();
  Engine* e = &engine;
  ClickHandler gone;
  // The lambda keeps a Handle and asks it for the node at call time, so a node that is already
  // gone gives null and is skipped.
  gone.code = [e, n = Handle<Node>(handle->node())] {
    if (Node* node = n.get()) e->Destroy(node);
  };
  ClickHandler after;
  int ran = 0;
  after.code = [&ran] { ++ran; };
  // The first entry destroys the node that owns both the trigger and this list, so the second can
  // run only if the run does not depend on either.
  trigger->pointerClick = {gone, after};
  Frame();
  Tap({360, 640});
  EXPECT_EQ(ran, 1) << "the list is run over a copy";
  Frame();
  EXPECT_EQ(engine.FindNode("Canvas/Handle"), nullptr);
}

}  // namespace
}  // namespace lip::test
