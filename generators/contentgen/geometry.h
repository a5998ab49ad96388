// The layout every scene and every generated picture agrees on. Scenes place the face, the lips
// layers and the brush in world units; the pictures are drawn so that a texel lands on one pixel of
// the reference screen. Changing a number here moves the whole game, so the generator also writes
// these values to geometry.json for the scenes and tools that cannot include this header.
#pragma once

namespace lip::geometry {

// Reference screen, portrait, in pixels.
constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
// The face pictures reach this far above and below the reference screen, so a phone taller than
// 9:16 (up to 9:21) sees the portrait go on instead of a bare band; the reference part is unchanged.
constexpr int kFaceMargin = 200;
constexpr int kFacePictureHeight = kScreenHeight + 2 * kFaceMargin;  // 1680

// World units: 100 texels per unit, origin at the screen centre, y up.
constexpr double kTexelsPerUnit = 100.0;
constexpr double kWorldHalfWidth = kScreenWidth / 2.0 / kTexelsPerUnit;    // 3.6
constexpr double kWorldHalfHeight = kScreenHeight / 2.0 / kTexelsPerUnit;  // 6.4

// The lips: centre in world units and in reference pixels counted from the bottom-left corner.
constexpr double kLipsWorldX = 0.0;
constexpr double kLipsWorldY = -1.6;
constexpr double kLipsPixelX = kScreenWidth / 2.0 + kLipsWorldX * kTexelsPerUnit;   // 360
constexpr double kLipsPixelY = kScreenHeight / 2.0 + kLipsWorldY * kTexelsPerUnit;  // 480

// Every design layer, face sprite and lip-shaped palette texture has this size, with the same
// outline centred in it.
constexpr int kLipsWidth = 360;
constexpr int kLipsHeight = 180;

// Top-left corner of the lips picture on a full-screen picture (pixels counted from the top).
constexpr double kLipsLeftOnScreen = kLipsPixelX - kLipsWidth / 2.0;                  // 180
constexpr double kLipsTopOnScreen = kScreenHeight - kLipsPixelY - kLipsHeight / 2.0;  // 710

// Free style's other painted layers, full width of the face (x 80..640 on the reference screen):
// both cheeks in one picture, and both upper lids in one picture. Centres in world units.
constexpr int kCheeksWidth = 560;
constexpr int kCheeksHeight = 220;
constexpr double kCheeksWorldY = -0.2;  // cheeks at y 660 from the top of a face picture
constexpr int kLidsWidth = 560;
constexpr int kLidsHeight = 130;
constexpr double kLidsWorldY = 1.7;  // lids from y 405 to 535 from the top of a face picture

// Where the brush rests, in world units.
constexpr double kBrushRestX = -1.5;
constexpr double kBrushRestY = 1.2;

// Level previews on the level buttons: the lips at half size.
constexpr int kPreviewWidth = 180;
constexpr int kPreviewHeight = 90;

// Portrait card of the photo frame ("03 Level/SS/<n>" and "03 Level/SS/0<n>"): the face picture
// is cropped from the top at kCardCropTop and scaled by kCardFaceScale into a window whose
// top-left corner is (kCardWindowLeft, kCardWindowTop) of the card.
constexpr int kCardWidth = 540;
constexpr int kCardHeight = 720;
constexpr int kCardWindowLeft = 30;
constexpr int kCardWindowTop = 30;
constexpr int kCardWindowWidth = 480;
constexpr int kCardWindowHeight = 600;
constexpr double kCardFaceScale = 2.0 / 3.0;
constexpr double kCardCropTop = 170.0;
// Lips centre on the card in pixels from the top-left and from the bottom-left corner.
constexpr double kCardLipsX = kCardWindowLeft + (kLipsLeftOnScreen + kLipsWidth / 2.0) * kCardFaceScale;
constexpr double kCardLipsYFromTop =
    kCardWindowTop + (kLipsTopOnScreen + kLipsHeight / 2.0 - kCardCropTop) * kCardFaceScale;
constexpr double kCardLipsYFromBottom = kCardHeight - kCardLipsYFromTop;

// Size of the palette swatch icons (round) and of stickers and gems.
constexpr int kIconSize = 96;
constexpr int kStickerSize = 128;

}  // namespace lip::geometry
