#include "platform/scene/shared_resources.h"

namespace lip {

Resources& GetResources() {
  static Resources resources;
  return resources;
}

}  // namespace lip
