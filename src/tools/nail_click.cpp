#include "tools/nail_click.h"

namespace lip {

int NailClick::fingerNumber = 0;

}  // namespace lip
