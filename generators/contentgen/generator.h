// Builds recipes into a content root: skips what the manifest says is up to date, builds the rest
// on a few threads, writes the catalogue files and the contact sheet.
#pragma once

#include <string>
#include <vector>

#include "recipe.h"

namespace lip::content {

struct GenerateOptions {
  int threads = 2;
  bool contact_sheet = true;
  bool catalogues = true;  // geometry.json, levels.json, palette.json
};

struct GenerateResult {
  int built = 0;
  int skipped = 0;
  std::vector<std::string> errors;  // one line per item that could not be written
  bool ok() const { return errors.empty(); }
};

GenerateResult Generate(const std::string& out_dir, const std::vector<Recipe>& recipes,
                        const GenerateOptions& options);

// A labelled grid of the pictures of `recipes` whose path starts with `prefix`, read back from
// `out_dir`, each scaled into a square cell of `cell` pixels.
bool WriteContactSheet(const std::string& out_dir, const std::vector<Recipe>& recipes,
                       const std::string& prefix, const std::string& sheet_file, int cell,
                       std::string* error);

// 16-bit PCM mono WAV bytes of `sound` at kSampleRate.
std::vector<uint8_t> WavBytes(const Sound& sound);

// Fingerprint of a recipe as stored in the manifest.
std::string RecipeHash(const Recipe& recipe);

}  // namespace lip::content
