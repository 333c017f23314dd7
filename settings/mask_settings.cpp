/*
 * Applies the answer mask to a value, builds its status text, and loads and saves it through the
 * field table; missing mask.ini lines read as empty.
 */
#include "settings/mask_settings.h"

#include "common/format_pattern.h"

namespace quorvex {

std::string MaskedText(const MaskSettings& mask, long double value) {
  // Only the middle part goes through FormatPattern; the prefix and suffix are added exactly as
  // stored.
  return mask.prefix + FormatPattern(mask.mask, value) + mask.suffix;
}

std::string MaskStatusText(const MaskSettings& mask) {
  return mask.prefix + mask.mask + mask.suffix;
}

bool LoadMaskSettings(const std::filesystem::path& file, MaskSettings& settings) {
  return LoadSettingFields<MaskSettings>(file, kMaskFields, ShortFile::kMissingLinesEmpty,
                                         settings);
}

void SaveMaskSettings(const std::filesystem::path& file, const MaskSettings& settings) {
  SaveSettingFields<MaskSettings>(file, kMaskFields, settings);
}

}  // namespace quorvex
