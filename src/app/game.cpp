#include "app/game.h"

#include "platform/core/log.h"

namespace ss {

int RunGame() {
  LogInfo("星街小馆");
  return 0;
}

}  // namespace ss
