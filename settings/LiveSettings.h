// The coil and spray settings in force, as the tone producers read them at
// the moment they play: the settings dialog's fields, whether it is open or
// was created hidden for the read. Each number is held within the range its
// field accepts.
#pragma once

namespace hm::settings {

class LiveSettings {
 public:
  // Coil mode: the length of each tone and the interval between tones, in
  // seconds, and the range of its random frequencies in hertz.
  virtual int CoilToneSeconds() = 0;
  virtual int CoilIntervalSeconds() = 0;
  virtual int CoilLowestHz() = 0;
  virtual int CoilHighestHz() = 0;
  // Spray mode: the length of each burst in seconds; its frequency drawn
  // from the coil range, or else fixed.
  virtual int SprayBurstSeconds() = 0;
  virtual bool SprayFromCoilRange() = 0;
  virtual int SprayFixedHz() = 0;
  // The spray window is kept in front of the others.
  virtual bool SprayWindowInFront() = 0;

 protected:
  ~LiveSettings() = default;
};

}  // namespace hm::settings
