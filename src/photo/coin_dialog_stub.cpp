/*
 * Answers the coin dialog's two buttons, registered by name in Describe, with one log line each;
 * no coins are added and no video is started.
 */
#include "photo/coin_dialog_stub.h"

#include "platform/core/log.h"

namespace lip {

void CoinDialogStub::Describe(TypeBuilder<CoinDialogStub>& t) {
  t.Op("Collect", &CoinDialogStub::Collect).Op("Video", &CoinDialogStub::Video);
}
LIP_COMPONENT(CoinDialogStub);

void CoinDialogStub::Collect() { LogInfo("coin reward: collect 150 requested (coin rewards are not built yet)"); }
void CoinDialogStub::Video() { LogInfo("coin reward: video for 300 requested (coin rewards are not built yet)"); }

}  // namespace lip
