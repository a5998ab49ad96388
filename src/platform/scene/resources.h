// Content by path under one content root: pictures, sprites, sound clips and text files. Paths are
// the game's own ("03 Level/sweet/sweet 1 (3)", "bg/Faces/03", "Common Click"): '/' separated,
// spaces allowed, no extension. A path never leaves the root.
//
// Files: path + ".png" for textures and sprites, path + ".wav" for sound clips. A sprite may have a
// sidecar path + ".sprite.json" with any of
//   {"pivot": [0.5, 0.0], "pixelsPerUnit": 100, "rect": [x, y, w, h]}
// (rect in texels, origin bottom-left); missing keys keep the defaults (whole texture, pivot at the
// centre, 100 texels per unit).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/sound_clip.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

class Resources {
 public:
  // Also clears the cache: the same path under another root is another resource.
  void SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& root() const { return root_; }

  // Decoded resources are cached by path: loading the same path again gives the same object until
  // ClearCache. A refused, missing or undecodable resource is nullptr with one log line (a missing or
  // undecodable one is logged at its first use only).
  std::shared_ptr<Texture> LoadTexture(std::string_view path);
  std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  std::shared_ptr<SoundClip> LoadSoundClip(std::string_view path);
  // Text files (scenes, templates) are read fresh each time. `extension` with or without the dot.
  std::optional<std::string> LoadText(std::string_view path, std::string_view extension);
  // False for a missing file; a refused path is also logged.
  bool Exists(std::string_view path, std::string_view extension) const;
  void ClearCache();

  // The file a resource path names, or nullopt when the path is refused (logged) or the file is
  // missing (logged only when logMissing).
  std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension,
                                               bool logMissing = true) const;

 private:
  std::optional<std::string> ReadText(std::string_view path, std::string_view extension, bool logMissing);

  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, std::shared_ptr<SoundClip>> clips_;
  mutable std::unordered_set<std::string> reportedMissing_;
};

}  // namespace lip
