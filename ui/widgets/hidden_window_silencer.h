#pragma once

namespace quorvex {

// While one is alive, what the controls of hidden windows would tell assistive technology
// (focus, text and selection changes) is dropped: a reader would announce a window the user
// cannot see. Everything else, from visible windows and of any other kind, passes as before,
// also from a dialog that opens meanwhile.
class HiddenWindowSilencer {
 public:
  HiddenWindowSilencer();
  ~HiddenWindowSilencer();
  HiddenWindowSilencer(const HiddenWindowSilencer&) = delete;
  HiddenWindowSilencer& operator=(const HiddenWindowSilencer&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace quorvex
