// A done marker: once a stored key holds a given value, the button greys out and stops taking
// presses, or the node hides.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace lip {

class Shop : public Component {
 public:
  std::string PlayerPrefName;
  int PlayerPrefvalue = 0;
  bool shopButton = false;

  static void Describe(TypeBuilder<Shop>& t);

 protected:
  void OnActivate() override;
};

}  // namespace lip
