#pragma once

#include "foundation/core/BaseUI.h"

namespace carline {

// "Leave the game?": the home screen's answer to the back key. Its close and
// "play on" buttons only close it; "quit" ends the game as leaving the app
// would (progress is already stored).
class QuitDialog : public BaseUI {
  public:
    void OnAwake() override;
    void OnClickQuit();
};

}  // namespace carline
