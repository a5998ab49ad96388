// The in-app review request of the rate-us panel. The platform's review service is not part of this
// build yet: a request is logged and counted, and nothing is shown.
#pragma once

#include "platform/core/component.h"

namespace lip {

class InAppReview : public Component {
 public:
  static Handle<InAppReview> Instance;
  static void Describe(TypeBuilder<InAppReview>& t);

  void ShowInGameRating();
  // Requests made in this process (the rate-us panel's tests read it).
  static int requestCount;

 protected:
  void OnCreate() override;
};

}  // namespace lip
