#include "generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "catalogue.h"
#include "common/text_files.h"
#include "random.h"

namespace lip::content {

namespace fs = std::filesystem;
using text_files::WriteFileAtomically;
using text_files::WriteTextIfChanged;

namespace {

// Bumped when the manifest's meaning changes; an old manifest is then ignored as a whole.
constexpr int kManifestVersion = 2;
constexpr const char* kManifestName = "manifest.json";

std::map<std::string, std::string> ReadManifest(const fs::path& file) {
  std::map<std::string, std::string> items;
  std::ifstream in(file);
  if (!in) return items;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || doc.value("version", 0) != kManifestVersion) return items;
  const auto it = doc.find("items");
  if (it == doc.end() || !it->is_object()) return items;
  for (const auto& [path, hash] : it->items()) {
    if (hash.is_string()) items[path] = hash.get<std::string>();
  }
  return items;
}

// A picture's PNG through a temporary file and a rename, as WriteFileAtomically writes bytes.
bool WritePngAtomically(const Canvas& canvas, const fs::path& file, std::string* error) {
  const fs::path tmp = file.string() + ".tmp";
  if (!canvas.WritePng(tmp.string(), error)) return false;
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) *error = ec.message();
  return !ec;
}

bool BuildOne(const fs::path& out_dir, const Recipe& recipe, std::string* error) {
  const fs::path file = out_dir / (recipe.path + recipe.extension());
  if (recipe.is_picture()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (WritePngAtomically(recipe.picture(), file, error)) return true;
    *error = recipe.path + ": " + *error;
    return false;
  }
  if (recipe.is_text()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const std::string text = recipe.text();
    return WriteFileAtomically(file, text.data(), text.size(), error);
  }
  const std::vector<uint8_t> bytes = WavBytes(recipe.sound());
  return WriteFileAtomically(file, bytes.data(), bytes.size(), error);
}

}  // namespace

// Every picture scaled into a labelled grid, in recipe order, for a person to look over at once.
bool WriteContactSheet(const std::string& out_dir_text, const std::vector<Recipe>& recipes,
                       const std::string& prefix, const std::string& sheet_file, int cell,
                       std::string* error) {
  const fs::path out_dir(out_dir_text);
  std::vector<const Recipe*> pictures;
  for (const Recipe& r : recipes) {
    if (r.is_picture() && r.path.rfind(prefix, 0) == 0) pictures.push_back(&r);
  }
  const int kCell = cell, kLabel = 26, kPad = 6;
  const int kColumns =
      std::clamp(static_cast<int>(2880 / cell), 1, std::max<int>(1, static_cast<int>(pictures.size())));
  const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
  Canvas sheet(kColumns * kCell, std::max(1, rows) * (kCell + kLabel));
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
  cairo_paint(cr);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const double cx = static_cast<double>(i % kColumns) * kCell;
    const double cy = static_cast<double>(i / kColumns) * (kCell + kLabel);
    // A checkerboard behind each cell shows transparency.
    for (int ty = 0; ty < kCell; ty += 10) {
      for (int tx = 0; tx < kCell; tx += 10) {
        const bool dark = ((tx + ty) / 10) % 2 == 0;
        cairo_set_source_rgb(cr, dark ? 0.82 : 0.9, dark ? 0.82 : 0.9, dark ? 0.84 : 0.92);
        cairo_rectangle(cr, cx + tx, cy + ty, 10, 10);
        cairo_fill(cr);
      }
    }
    const fs::path file = out_dir / (pictures[i]->path + ".png");
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      Canvas pic = Canvas::Adopt(img);
      const double inner = kCell - 2 * kPad;
      const double scale = std::min(inner / pic.width(), inner / pic.height());
      const double w = pic.width() * scale, h = pic.height() * scale;
      sheet.Blit(pic, cx + (kCell - w) / 2, cy + (kCell - h) / 2, w, h);
    } else {
      cairo_surface_destroy(img);
    }
    // The label: the last two parts of the path, small, under the cell.
    std::string label = pictures[i]->path;
    const size_t slash = label.rfind('/');
    if (slash != std::string::npos) {
      const size_t before = label.rfind('/', slash - 1);
      label = label.substr(before == std::string::npos ? 0 : before + 1);
    }
    if (label.size() > 26) label = label.substr(label.size() - 26);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.25);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9.5);
    cairo_move_to(cr, cx + 3, cy + kCell + 15);
    cairo_show_text(cr, label.c_str());
  }
  return WritePngAtomically(sheet, sheet_file, error);
}

namespace {

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, v & 0xffff);
  PutLe16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> WavBytes(const Sound& sound) {
  const uint32_t data_bytes = static_cast<uint32_t>(sound.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  PutLe32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe32(out, 16);
  PutLe16(out, 1);  // PCM
  PutLe16(out, 1);  // mono
  PutLe32(out, kSampleRate);
  PutLe32(out, kSampleRate * 2);
  PutLe16(out, 2);
  PutLe16(out, 16);
  PutTag(out, "data");
  PutLe32(out, data_bytes);
  for (float s : sound) {
    const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
    const auto v = static_cast<int16_t>(std::lround(clamped * 32767.0));
    PutLe16(out, static_cast<uint16_t>(v));
  }
  return out;
}

std::string RecipeHash(const Recipe& recipe) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx",
                static_cast<unsigned long long>(Fnv1a(recipe.key, Fnv1a(recipe.path))));
  return buf;
}

GenerateResult Generate(const std::string& out_dir_text, const std::vector<Recipe>& recipes,
                        const GenerateOptions& options) {
  GenerateResult result;
  const fs::path out_dir(out_dir_text);
  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (ec) {
    result.errors.push_back("cannot create " + out_dir.string() + ": " + ec.message());
    return result;
  }

  const fs::path manifest_file = out_dir / kManifestName;
  const std::map<std::string, std::string> old_manifest = ReadManifest(manifest_file);

  std::vector<size_t> todo;
  std::vector<char> queued(recipes.size(), 0);
  std::vector<std::string> hashes(recipes.size());
  for (size_t i = 0; i < recipes.size(); ++i) {
    hashes[i] = RecipeHash(recipes[i]);
    const auto it = old_manifest.find(recipes[i].path);
    const bool current = it != old_manifest.end() && it->second == hashes[i] &&
                         fs::exists(out_dir / (recipes[i].path + recipes[i].extension()));
    if (current) {
      ++result.skipped;
    } else {
      todo.push_back(i);
      queued[i] = 1;
    }
  }

  // Workers take items in recipe order; the catalogue lists the slow ones (faces, music) first so
  // that the threads finish together.
  std::atomic<size_t> next{0};
  std::vector<char> done(recipes.size(), 0);
  std::mutex errors_mutex;
  auto worker = [&] {
    for (;;) {
      const size_t k = next.fetch_add(1);
      if (k >= todo.size()) return;
      const size_t i = todo[k];
      std::string error;
      if (BuildOne(out_dir, recipes[i], &error)) {
        done[i] = 1;
      } else {
        std::lock_guard lock(errors_mutex);
        result.errors.push_back(error);
      }
    }
  };
  const int threads = std::max(1, std::min<int>(options.threads, static_cast<int>(todo.size())));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();

  // The manifest keeps the entries of items built now or found current, and of items this run
  // does not know (another recipe list may share the folder).
  nlohmann::json items = nlohmann::json::object();
  for (const auto& [path, hash] : old_manifest) items[path] = hash;
  for (size_t i = 0; i < recipes.size(); ++i) {
    const bool built_now = done[i] != 0;
    if (built_now || !queued[i]) {
      items[recipes[i].path] = hashes[i];
    } else {
      items.erase(recipes[i].path);
    }
    if (built_now) ++result.built;
  }
  nlohmann::json manifest = {{"version", kManifestVersion}, {"items", items}};
  std::string error;
  if (!WriteTextIfChanged(manifest_file, manifest.dump(1) + "\n", &error)) result.errors.push_back(error);

  if (options.catalogues) {
    const std::pair<const char*, nlohmann::json> docs[] = {
        {"geometry.json", GeometryJson()}, {"levels.json", LevelsJson()}, {"palette.json", PaletteJson()}};
    for (const auto& [name, doc] : docs) {
      if (!WriteTextIfChanged(out_dir / name, doc.dump(2) + "\n", &error)) result.errors.push_back(error);
    }
  }
  if (options.contact_sheet && (result.built > 0 || !fs::exists(out_dir / "contact_sheet.png"))) {
    if (!WriteContactSheet(out_dir_text, recipes, "", (out_dir / "contact_sheet.png").string(), 120, &error))
      result.errors.push_back("contact sheet: " + error);
  }
  return result;
}

}  // namespace lip::content
