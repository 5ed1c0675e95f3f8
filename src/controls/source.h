// A source that answers for both riders' controls in place of the keyboard,
// the pads and the computer riders (a network war's lockstep). While one is
// set (g.ctl.source) the front end's typed keys and mouse reach nothing and
// the pads are its own to read.
#pragma once
#include "state/controls.h"

class ControlSource {
 public:
  virtual ~ControlSource() = default;
  virtual bool controlheld(int p, Control k) = 0;
  virtual bool sharedheld(Shared s) = 0;
};
