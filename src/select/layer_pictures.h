// The pictures of a level design's layers as its template file names them: what a level button's
// preview shows, read without building the template. The level generator writes them for every
// level into one preview index when the content is built; the grid reads that index, and a
// template's own file only for a level the index does not list.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace lip {

// Where the preview index lies under the content root (a ".json" file), beside levels.json: every
// file under "03 Level" is a level template.
inline constexpr const char* kPreviewIndexPath = "previews";

// The picture paths of a design's layer nodes in a template file's JSON: the children of the
// template root's child 1, "" for a layer without one. Nothing when the file is not the plain
// shape this reads (a layer that is itself a template, a picture that is not a path).
std::optional<std::vector<std::string>> LayerPicturesOf(const nlohmann::json& templateFile);

// The entry of `templatePath` in a parsed preview index: nothing when the index does not list it
// or lists it in another shape than an array of texts.
std::optional<std::vector<std::string>> IndexedLayerPictures(const nlohmann::json& index,
                                                             const std::string& templatePath);

}  // namespace lip
