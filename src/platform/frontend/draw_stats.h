// Counters of the SDL drawer, for tests of caching and uploads and for the frame report.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lip {

struct DrawStats {
  uint64_t framesDrawn = 0;
  uint64_t texturesCreated = 0;  // SDL textures made for engine textures
  uint64_t texturesReleased = 0;
  uint64_t texelsUploaded = 0;
  uint64_t tintsBaked = 0;  // tinted or greyscale copies of pictures made (a kept one is not counted)
  uint64_t mostTintsOfOnePictureInFrame = 0;  // in the last frame drawn, the most copies of one picture
  uint64_t textsRendered = 0;                 // texts laid out and rasterised (cache misses)
  uint64_t blursMade = 0;                     // backgrounds blurred afresh (a kept one is not counted)
  uint64_t blursInFrame = 0;       // blurred backgrounds (dialogs) in the last frame drawn, kept or made
  uint64_t blursReadBack = 0;      // of those made, the ones read back from the target (a GPU waits for it)
  uint64_t scaledCopies = 0;       // pictures stretched to the size they are drawn at, kept for later frames
  uint64_t flatItemsDrawn = 0;     // items drawn into the kept pictures of flattened layers
  uint64_t flatPicturesShown = 0;  // kept pictures of flattened layers drawn onto the screen
  size_t cachedTextures = 0;
  size_t cachedTexts = 0;
};

}  // namespace lip
