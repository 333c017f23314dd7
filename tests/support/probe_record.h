#pragma once

// A record of every settings field kind, declared as the real ones are: each field is its
// member and one row, the rows in file order. The generic load, save and dialog binding are
// tested over it.

#include <array>
#include <cstdint>
#include <string>

#include "settings/setting_fields.h"

namespace quorvex::testing_support {

struct Probe {
  bool shown = true;
  int shape = 1;
  std::string label = "= ";
  uint32_t tint = 255;
  bool hidden = false;

  bool operator==(const Probe&) const = default;
};

inline constexpr std::array<SettingField<Probe>, 5> kProbeFields = {{
    FlagField(&Probe::shown, "shown"),
    IndexField(&Probe::shape, 3, "shape"),
    TextField(&Probe::label, "label"),
    ColorField(&Probe::tint, "tint"),
    FlagField(&Probe::hidden, nullptr),
}};

}  // namespace quorvex::testing_support
