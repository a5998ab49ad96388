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
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/sound_clip.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

class DecodeWorkers;

class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // Also clears the cache: the same path under another root is another resource.
  void SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& root() const { return root_; }

  // Decoded resources are cached by path: loading the same path again gives the same object until
  // ClearCache. A refused, missing or undecodable resource is nullptr with one log line (a missing or
  // undecodable one is logged at its first use only).
  std::shared_ptr<Texture> LoadTexture(std::string_view path);
  std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  std::shared_ptr<SoundClip> LoadSoundClip(std::string_view path);
  // The sprite at `path` for a place that shows it at most w x h pixels. A picture larger than
  // that is kept only as its ReducedCopy to that size (cached by path and size), so a screen of
  // small previews does not hold every full picture; one loaded in full already is reduced from
  // there. A sprite whose sidecar cuts a part of its picture is loaded whole.
  std::shared_ptr<Sprite> LoadSpriteShownAt(std::string_view path, int w, int h);
  // Prefetch for LoadSpriteShownAt: the picture is decoded and reduced on a worker.
  void PrefetchShownAt(std::string_view path, int w, int h);
  // Whether LoadSpriteShownAt(path, w, h) would return without waiting for a worker: loaded
  // already, decoded already, or nothing on its way (then the load decodes it itself).
  bool ShownAtReady(std::string_view path, int w, int h) const;
  // Starts reading and decoding the picture at `path` on a worker thread, so a later LoadTexture
  // or LoadSprite of it only takes the result (or decodes it itself if no worker has started it).
  // Missing and refused paths are left for the load to report. The texture joins the cache on the
  // main thread, in LoadTexture.
  void Prefetch(std::string_view path);
  // Every text of a parsed scene or template that names a picture of the content, prefetched.
  void PrefetchPicturesOf(const nlohmann::json& doc);
  // Text files (scenes, templates) are read fresh each time. `extension` with or without the dot.
  std::optional<std::string> LoadText(std::string_view path, std::string_view extension);
  // False for a missing file; a refused path is also logged.
  bool Exists(std::string_view path, std::string_view extension) const;
  // Also drops the pictures queued for decoding, waiting for those a worker has started.
  void ClearCache();
  // Built without threads (the browser), the queued decodes run here, on the main thread between
  // frames: one at least, then more until `seconds` have passed. With threads it does nothing.
  void RunQueuedDecodes(double seconds);

  // The file a resource path names, or nullopt when the path is refused (logged) or the file is
  // missing (logged only when logMissing).
  std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension,
                                               bool logMissing = true) const;

 private:
  std::optional<std::string> ReadText(std::string_view path, std::string_view extension, bool logMissing);
  // Queues a decode of `path` under `key`, reduced to at most w x h when w > 0.
  void StartDecode(std::string_view path, std::string key, int w, int h);
  struct Decode;
  // The decode of `path` under `key`, not yet queued; nullptr when the path names no picture.
  std::shared_ptr<Decode> AddDecode(std::string_view path, std::string key, int w, int h);
  void Queue(const std::shared_ptr<Decode>& decode);
  // A queued decode of `key`, finished (here if no worker had started it) and no longer queued;
  // nullptr when none is queued.
  std::shared_ptr<Decode> TakeDecode(const std::string& key);
  // Where a folder of the content really lies (links followed), found once until ClearCache;
  // nullptr when it cannot be found.
  const std::filesystem::path* RealFolder(const std::filesystem::path& folder) const;
  // Sidecar values of a sprite of a picture of `bounds`; false when the sidecar cuts a part of it.
  bool WholeSidecar(std::string_view path, IntRect bounds, Vec2& pivot, float& ppu);

  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, std::shared_ptr<SoundClip>> clips_;
  mutable std::unordered_set<std::string> reportedMissing_;
  mutable std::unordered_map<std::string, std::optional<std::filesystem::path>> realFolders_;
  std::unordered_map<std::string, std::shared_ptr<Decode>> decoding_;
  // Prefetched texts that name no picture (transparent lookup by view).
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_set<std::string, TextHash, std::equal_to<>> notPictures_;
  std::unique_ptr<DecodeWorkers> workers_;
};

}  // namespace lip
