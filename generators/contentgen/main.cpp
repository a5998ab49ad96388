// contentgen <out-dir> [--threads N]: writes the whole content root of the game.
// contentgen <out-dir> --sheet <path-prefix> <file.png> [cell]: a contact sheet of part of an
// existing content root at a larger size, for looking closely at one family.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "generator.h"
#include "recipe.h"

int main(int argc, char** argv) {
  std::string out_dir;
  int threads = 2;
  std::string sheet_prefix, sheet_file;
  int sheet_cell = 240;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--threads" && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (arg == "--sheet" && i + 2 < argc) {
      sheet_prefix = argv[++i];
      sheet_file = argv[++i];
      if (i + 1 < argc && std::atoi(argv[i + 1]) > 0) sheet_cell = std::atoi(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-' && out_dir.empty()) {
      out_dir = arg;
    } else {
      std::fprintf(stderr, "usage: contentgen <out-dir> [--threads N]\n");
      return 2;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: contentgen <out-dir> [--threads N]\n");
    return 2;
  }
  if (!sheet_file.empty()) {
    std::string error;
    const bool ok = lip::content::WriteContactSheet(out_dir, lip::content::AllRecipes(), sheet_prefix,
                                                    sheet_file, sheet_cell, &error);
    if (!ok) std::fprintf(stderr, "contentgen: %s\n", error.c_str());
    return ok ? 0 : 1;
  }
  lip::content::GenerateOptions options;
  options.threads = threads;
  const auto result = lip::content::Generate(out_dir, lip::content::AllRecipes(), options);
  for (const auto& e : result.errors) std::fprintf(stderr, "contentgen: %s\n", e.c_str());
  std::printf("contentgen: %d built, %d up to date, %zu failed -> %s\n", result.built, result.skipped,
              result.errors.size(), out_dir.c_str());
  return result.ok() ? 0 : 1;
}
