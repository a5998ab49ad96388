// Touch helpers every painter and drag helper reads: one finger only, world positions through
// the main camera, and the 2D tap test on a node's collider.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/ui/input.h"
#include "state/game_state.h"

namespace lip {

class Node;

class Utility {
 public:
  // Exactly one touch on the screen (no mouse fallback).
  static bool isTouched();
  // The world position of touch 0 while exactly one touch is down; otherwise the last one seen.
  static Vec2 getPositionVector2();
  // The phase of touch `touchedIndex`; none when that touch does not exist (the caller's frame
  // step then ends, as it would on the failing query).
  static std::optional<TouchPhase> getTouched_Phase2D(int touchedIndex);
  // One touch, just begun, and the collider under the pointer is the node's own.
  static bool isClicked_2D(Node* g);
  // One touch, just begun, on the node's collider or anywhere on a picture drawn under the node
  // (a brush is picked up by its handle as well as by its tip).
  static bool isPressedOn(Node* g);

  static inline Vec2& vector2D_getPositonVector2 = g_gameState.touch.vector2D_getPositonVector2;
  static inline TouchPhase& touchPhase = g_gameState.touch.touchPhase;
  static inline bool& status = g_gameState.touch.status;
  static void ResetForTests();
};

}  // namespace lip
