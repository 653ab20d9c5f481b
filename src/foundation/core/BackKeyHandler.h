#pragma once

namespace carline {

// A dialog that answers the back key itself instead of through a close
// button (the key chest says to spend the keys first, as long as it shows no
// way out). The back key asks the top dialog's root components for it.
class BackKeyHandler {
  public:
    virtual ~BackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

}  // namespace carline
