#include "platform/scene/resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#if !LIP_NO_THREADS
#include <sched.h>
#endif

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/scene/png.h"

namespace lip {
namespace {

// Scene and template files are small; anything near this is not one of ours.
constexpr uint64_t kMaxTextBytes = uint64_t{64} << 20;

std::string WithDot(std::string_view extension) {
  if (extension.empty() || extension.front() == '.') return std::string(extension);
  std::string out(1, '.');
  out.append(extension);
  return out;
}

// Why a resource path may not be used as it stands, or nullptr when it may. Only the text is
// judged here; where links lead is checked against the disk afterwards.
const char* RefusalOf(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.find('\0') != std::string_view::npos) return "NUL in path";
  // A backslash separates folders on some platforms the game ships to; refused everywhere so that
  // content behaves the same on all of them.
  if (path.find('\\') != std::string_view::npos) return "backslash in path";
  if (path.front() == '/') return "absolute path";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return "'..' in path";
    start = end + 1;
  }
  return nullptr;
}

bool IsInside(const std::filesystem::path& root, const std::filesystem::path& p) {
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}

std::string LastPart(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads the optional sidecar of a sprite into the definition; a bad value is logged and skipped so
// the sprite still shows with the defaults.
void ApplySidecar(const std::string& file, const std::string& text, IntRect& rect, Vec2& pivot, float& ppu) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    LogError("sprite sidecar '{}': not a JSON object, defaults used", file);
    return;
  }
  auto numbers = [&](const char* key, size_t count, float* out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    bool ok = it->is_array() && it->size() == count;
    for (size_t i = 0; ok && i < count; ++i) {
      ok = (*it)[i].is_number();
      if (ok) out[i] = (*it)[i].get<float>();
    }
    if (!ok) LogError("sprite sidecar '{}': field '{}' wants {} numbers, ignored", file, key, count);
    return ok;
  };
  float p[2];
  if (numbers("pivot", 2, p)) pivot = {p[0], p[1]};
  float r[4];
  if (numbers("rect", 4, r)) {
    bool whole = true;
    for (float v : r) whole = whole && std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f;
    if (whole) {
      rect = {static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]), static_cast<int>(r[3])};
    } else {
      LogError("sprite sidecar '{}': field 'rect' wants whole texel numbers, ignored", file);
    }
  }
  if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
    if (it->is_number()) {
      ppu = it->get<float>();
    } else {
      LogError("sprite sidecar '{}': field 'pixelsPerUnit' wants a number, ignored", file);
    }
  }
}

}  // namespace

#if LIP_NO_THREADS
// Without threads the loader's jobs wait in order of asking until the main thread runs them between
// frames (or decodes one itself when it needs it first).
unsigned UsableCores() { return 1; }

class DecodeWorkers {
 public:
  explicit DecodeWorkers(unsigned) {}
  void Run(std::function<void()> job) { jobs_.push_back(std::move(job)); }
  void RunFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      job();
    } while (std::chrono::steady_clock::now() < until);
  }

 private:
  std::deque<std::function<void()>> jobs_;
};

void Resources::RunQueuedDecodes(double seconds) {
  if (workers_) workers_->RunFor(seconds);
}
#else
// The resource loader's worker threads: jobs in order of asking, nothing else.
unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

class DecodeWorkers {
 public:
  explicit DecodeWorkers(unsigned count) {
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~DecodeWorkers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  void Run(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stop_ = false;
};

void Resources::RunQueuedDecodes(double) {}
#endif

// One picture being decoded. Whoever comes first (a worker, or the main thread that needs it
// now) decodes it; the other waits for the result.
struct Resources::Decode {
  std::filesystem::path file;
  std::string label;
  int reduceW = 0, reduceH = 0;  // a ReducedCopy of this size is the result when both are above 0
  int fullW = 0, fullH = 0;      // the picture's own size, once decoded
  std::atomic<bool> taken{false};
  std::promise<std::shared_ptr<Texture>> promise;
  std::shared_future<std::shared_ptr<Texture>> result = promise.get_future().share();

  void Run() {
    if (taken.exchange(true)) return;
    std::vector<uint8_t> bytes;
    std::shared_ptr<Texture> texture;
    if (ReadFileBytes(file, bytes)) texture = DecodePng(bytes, label, {.zlibChecksum = false});
    if (texture) fullW = texture->width(), fullH = texture->height();
    if (texture && reduceW > 0 && reduceH > 0 && (texture->width() > reduceW || texture->height() > reduceH))
      texture = ReducedCopy(*texture, reduceW, reduceH);
    promise.set_value(std::move(texture));
  }
};

namespace {
std::string ShownAtKey(std::string_view path, int w, int h) { return fmt::format("{}@{}x{}", path, w, h); }
}  // namespace

Resources::Resources() = default;

Resources::~Resources() { ClearCache(); }

void Resources::Prefetch(std::string_view path) {
  std::string key(path);
  if (textures_.contains(key) || decoding_.contains(key)) return;
  StartDecode(path, std::move(key), 0, 0);
}

void Resources::PrefetchShownAt(std::string_view path, int w, int h) {
  std::string key = ShownAtKey(path, w, h);
  if (textures_.contains(std::string(path)) || sprites_.contains(key) || decoding_.contains(key)) return;
  StartDecode(path, std::move(key), w, h);
}

void Resources::StartDecode(std::string_view path, std::string key, int w, int h) {
  if (std::shared_ptr<Decode> decode = AddDecode(path, std::move(key), w, h)) Queue(decode);
}

std::shared_ptr<Resources::Decode> Resources::AddDecode(std::string_view path, std::string key, int w,
                                                        int h) {
  if (notPictures_.contains(path)) return nullptr;
  auto file = Resolve(path, ".png", /*logMissing=*/false);
  if (!file) {
    // A prefetch is asked for every text of a scene; each one that names no picture is looked up
    // on disk once.
    notPictures_.emplace(path);
    return nullptr;
  }
  auto decode = std::make_shared<Decode>();
  decode->file = *file;
  decode->label = std::string(path) + ".png";
  decode->reduceW = w;
  decode->reduceH = h;
  decoding_.emplace(std::move(key), decode);
  return decode;
}

void Resources::Queue(const std::shared_ptr<Decode>& decode) {
  if (!workers_) {
    // A worker a core the program may run on (a phone's, or those a machine pins it to), two at
    // least and three at most: decoding is most of a level's loading, the main thread decodes what
    // no worker has started, and while it waits for one that has, the others keep every core busy.
    workers_ = std::make_unique<DecodeWorkers>(std::clamp(UsableCores(), 2u, 3u));
  }
  workers_->Run([decode] { decode->Run(); });
}

void Resources::PrefetchPicturesOf(const nlohmann::json& doc) {
  std::vector<std::pair<uintmax_t, std::shared_ptr<Decode>>> found;
  std::vector<const nlohmann::json*> stack{&doc};
  while (!stack.empty()) {
    const nlohmann::json* j = stack.back();
    stack.pop_back();
    if (j->is_string()) {
      const std::string& text = j->get_ref<const std::string&>();
      // Node references start with '/'; picture paths never do.
      if (text.empty() || text.front() == '/' || text.size() >= 256 || RefusalOf(text) != nullptr ||
          textures_.contains(text) || decoding_.contains(text))
        continue;
      if (std::shared_ptr<Decode> decode = AddDecode(text, text, 0, 0)) {
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(decode->file, ec);
        found.emplace_back(ec ? 0 : size, std::move(decode));
      }
    } else if (j->is_array() || j->is_object()) {
      for (const auto& child : *j) stack.push_back(&child);
    }
  }
  // The largest first: the longest decode starts at once, and the smaller ones fill in beside it
  // (the main thread decodes those nobody has started when it needs them).
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [size, decode] : found) Queue(decode);
}

void Resources::SetRoot(const std::filesystem::path& root) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(root, ec);
  root_ = std::filesystem::weakly_canonical(ec ? root : absolute, ec);
  reportedMissing_.clear();
  if (ec || !std::filesystem::is_directory(root_, ec)) {
    LogWarning("resources: content root '{}' is not a folder", root.string());
  }
  ClearCache();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension,
                                                        bool logMissing) const {
  std::string ext = WithDot(extension);
  if (const char* why = RefusalOf(path)) {
    LogError("resource '{}{}': refused, {}", path, ext, why);
    return std::nullopt;
  }
  if (const char* why = RefusalOf(ext); why && !ext.empty()) {
    LogError("resource '{}' with extension '{}': refused, {}", path, ext, why);
    return std::nullopt;
  }
  if (root_.empty()) {
    LogError("resource '{}{}': no content root set", path, ext);
    return std::nullopt;
  }
  std::filesystem::path candidate = root_ / std::filesystem::path(std::string(path) + ext);
  std::error_code ec;
  // One look at the file itself (not following a link); its folder's real place is found once a
  // folder, not again for every file in it. A link is followed to where it really leads: content
  // may link inside the root but never out.
  const std::filesystem::file_status own = std::filesystem::symlink_status(candidate, ec);
  const bool link = std::filesystem::is_symlink(own);
  const std::filesystem::file_status status = link ? std::filesystem::status(candidate, ec) : own;
  if (!std::filesystem::exists(status)) {
    // Once per resource: a sound played on every tap would otherwise log on every tap.
    if (logMissing && reportedMissing_.insert(candidate.string()).second)
      LogWarning("resource '{}{}': not found", path, ext);
    return std::nullopt;
  }
  std::filesystem::path real;
  if (link) {
    real = std::filesystem::canonical(candidate, ec);
  } else if (const std::filesystem::path* folder = RealFolder(candidate.parent_path())) {
    real = *folder / candidate.filename();
  } else {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  if (ec || !IsInside(root_, real)) {
    LogError("resource '{}{}': refused, leads outside the content root", path, ext);
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    if (reportedMissing_.insert(candidate.string()).second)
      LogError("resource '{}{}': not a file", path, ext);
    return std::nullopt;
  }
  return real;
}

const std::filesystem::path* Resources::RealFolder(const std::filesystem::path& folder) const {
  auto [it, fresh] = realFolders_.try_emplace(folder.string());
  if (fresh) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(folder, ec);
    if (!ec) it->second = std::move(real);
  }
  return it->second ? &*it->second : nullptr;
}

// The shared path of decoded resources: cache, refusal and missing checks, one decode. Each step
// that fails has logged its own line.
template <typename T, typename Decode>
std::shared_ptr<T> LoadCached(const Resources& resources,
                              std::unordered_map<std::string, std::shared_ptr<T>>& cache,
                              std::string_view path, const char* extension, Decode decode) {
  std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto file = resources.Resolve(path, extension);
  if (!file) return nullptr;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(*file, bytes)) return nullptr;
  std::shared_ptr<T> result = decode(bytes, key + extension);
  // An undecodable file is remembered as such, so it is reported once, not at every use.
  if (!result) {
    cache.emplace(std::move(key), nullptr);
    return nullptr;
  }
  cache.emplace(std::move(key), result);
  return result;
}

std::shared_ptr<Resources::Decode> Resources::TakeDecode(const std::string& key) {
  auto it = decoding_.find(key);
  if (it == decoding_.end()) return nullptr;
  std::shared_ptr<Decode> decode = it->second;
  decoding_.erase(it);
  decode->Run();  // nobody has started it yet: decoded here
  decode->result.wait();
  return decode;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  if (std::shared_ptr<Decode> decode = TakeDecode(std::string(path))) {
    std::shared_ptr<Texture> texture = decode->result.get();
    if (texture) {
      texture->set_name(LastPart(path));
      textures_.emplace(std::string(path), texture);
      return texture;
    }
    // Unreadable or undecodable: the worker has logged it; a later load tries again.
    return nullptr;
  }
  return LoadCached(*this, textures_, path, ".png",
                    [&](const std::vector<uint8_t>& bytes, const std::string& label) {
                      std::shared_ptr<Texture> texture = DecodePng(bytes, label, {.zlibChecksum = false});
                      if (texture) texture->set_name(LastPart(path));
                      return texture;
                    });
}

std::shared_ptr<SoundClip> Resources::LoadSoundClip(std::string_view path) {
  return LoadCached(*this, clips_, path, ".wav",
                    [&](const std::vector<uint8_t>& bytes, const std::string& label) {
                      std::shared_ptr<SoundClip> clip = DecodeWav(bytes, label);
                      if (clip) clip->name = LastPart(path);
                      return clip;
                    });
}

bool Resources::WholeSidecar(std::string_view path, IntRect bounds, Vec2& pivot, float& ppu) {
  IntRect rect = bounds;
  if (auto sidecar = ReadText(path, ".sprite.json", /*logMissing=*/false))
    ApplySidecar(std::string(path) + ".sprite.json", *sidecar, rect, pivot, ppu);
  return rect == bounds;
}

bool Resources::ShownAtReady(std::string_view path, int w, int h) const {
  if (w < 1 || h < 1) return true;
  const std::string key = ShownAtKey(path, w, h);
  if (sprites_.contains(key) || textures_.contains(std::string(path))) return true;
  // A decode of the full picture is what the load would take first, when there is one.
  auto it = decoding_.find(std::string(path));
  if (it == decoding_.end()) it = decoding_.find(key);
  if (it == decoding_.end()) return true;
  return it->second->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<Sprite> Resources::LoadSpriteShownAt(std::string_view path, int w, int h) {
  if (w < 1 || h < 1) return LoadSprite(path);
  std::string key = ShownAtKey(path, w, h);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  const std::string full(path);
  std::shared_ptr<Texture> texture;
  int fullW = 0, fullH = 0;
  if (textures_.contains(full) || decoding_.contains(full)) {
    texture = LoadTexture(path);  // wanted in full elsewhere: reduced from that one
  } else if (std::shared_ptr<Decode> decode = TakeDecode(key)) {
    texture = decode->result.get();
    fullW = decode->fullW, fullH = decode->fullH;
  } else if (auto file = Resolve(path, ".png")) {
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(*file, bytes)) texture = DecodePng(bytes, full + ".png", {.zlibChecksum = false});
  }
  if (!texture) return nullptr;
  if (fullW == 0) fullW = texture->width(), fullH = texture->height();
  const bool reduced = texture->width() != fullW || texture->height() != fullH;
  Vec2 pivot{0.5f, 0.5f};
  float ppu = Sprite::kDefaultPixelsPerUnit;
  const bool small = fullW <= w && fullH <= h;
  if (small || !WholeSidecar(path, {0, 0, fullW, fullH}, pivot, ppu)) {
    // Nothing to reduce, or a part of the picture is the sprite: the plain sprite, sharing this
    // decode when it is the full picture.
    if (!reduced && !textures_.contains(full)) {
      texture->set_name(LastPart(path));
      textures_.emplace(full, texture);
    }
    return LoadSprite(path);
  }
  if (!reduced) texture = ReducedCopy(*texture, w, h);
  if (!texture) return nullptr;
  texture->set_name(LastPart(path));
  // The same world size as the full picture: fewer texels per unit.
  std::shared_ptr<Sprite> sprite =
      Sprite::Create(texture, texture->bounds(), pivot, ppu * static_cast<float>(texture->width()) / fullW);
  if (!sprite) return nullptr;
  sprite->name = LastPart(path);
  sprites_.emplace(std::move(key), sprite);
  return sprite;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  std::string key(path);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  std::shared_ptr<Texture> texture = LoadTexture(path);
  if (!texture) return nullptr;
  IntRect rect = texture->bounds();
  Vec2 pivot{0.5f, 0.5f};
  float ppu = Sprite::kDefaultPixelsPerUnit;
  if (auto sidecar = ReadText(path, ".sprite.json", /*logMissing=*/false))
    ApplySidecar(key + ".sprite.json", *sidecar, rect, pivot, ppu);
  std::shared_ptr<Sprite> sprite = Sprite::Create(texture, rect, pivot, ppu);
  if (!sprite) return nullptr;
  sprite->name = LastPart(path);
  sprites_.emplace(std::move(key), sprite);
  return sprite;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
  return ReadText(path, extension, /*logMissing=*/true);
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension,
                                               bool logMissing) {
  auto file = Resolve(path, extension, logMissing);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(*file, bytes, kMaxTextBytes)) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
  return Resolve(path, extension, /*logMissing=*/false).has_value();
}

void Resources::ClearCache() {
  // A decode no worker has started is dropped unmade (its job finds it taken); one under way is
  // waited for. Nothing is decoded here only to be dropped, nor at exit, when the main thread's
  // scratch buffers are gone already.
  for (auto& [path, decode] : decoding_) {
    if (!decode->taken.exchange(true))
      decode->promise.set_value(nullptr);
    else
      decode->result.wait();
  }
  decoding_.clear();
  notPictures_.clear();
  realFolders_.clear();
  textures_.clear();
  sprites_.clear();
  clips_.clear();
}

}  // namespace lip
