// A recipe: one picture, sound or generated text file (a mesh template) of the content root, the text that
// fingerprints it, and the code that makes it. Recipes are values so that the whole content can be listed,
// filtered (tests) and built in any order on any number of threads with the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace lip::content {

constexpr int kSampleRate = 44100;

// Mono samples in [-1, 1]; written as 16-bit PCM.
using Sound = std::vector<float>;

struct Recipe {
  std::string path;  // content path without extension, e.g. "bg/Faces/3"
  // Everything that decides the output: a family version and the parameters. Two runs with the
  // same key write the same bytes, so an unchanged key and an existing file mean nothing to do.
  std::string key;
  std::function<Canvas()> picture;    // set for pictures
  std::function<Sound()> sound;       // set for sounds
  std::function<std::string()> text;  // set for JSON files (templates the generator computes)

  bool is_picture() const { return static_cast<bool>(picture); }
  bool is_text() const { return static_cast<bool>(text); }
  std::string extension() const { return is_picture() ? ".png" : is_text() ? ".json" : ".wav"; }
};

inline Recipe PictureRecipe(std::string path, std::string key, std::function<Canvas()> make) {
  return Recipe{std::move(path), std::move(key), std::move(make), nullptr, nullptr};
}
inline Recipe SoundRecipe(std::string path, std::string key, std::function<Sound()> make) {
  return Recipe{std::move(path), std::move(key), nullptr, std::move(make), nullptr};
}
inline Recipe TextRecipe(std::string path, std::string key, std::function<std::string()> make) {
  return Recipe{std::move(path), std::move(key), nullptr, nullptr, std::move(make)};
}

// The families of the content; each lists its recipes in a fixed order.
std::vector<Recipe> FaceRecipes();
std::vector<Recipe> PaletteRecipes();
std::vector<Recipe> LevelRecipes();
std::vector<Recipe> InterfaceRecipes();
std::vector<Recipe> SoundRecipes();
std::vector<Recipe> MiniGameRecipes();
// The program's icon for desktops, "icons/lipstudio-<size>", at each of these sizes.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
std::vector<Recipe> IconRecipes();
std::vector<Recipe> AllRecipes();

}  // namespace lip::content
