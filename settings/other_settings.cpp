/*
 * Reads the first-run flag and writes it as done once the welcome has been shown.
 */
#include "settings/other_settings.h"

namespace quorvex {

bool LoadOtherSettings(const std::filesystem::path& file, OtherSettings& settings) {
  return LoadSettingFields<OtherSettings>(file, kOtherFields, ShortFile::kMissingLinesEmpty,
                                          settings);
}

void SaveFirstRunDone(const std::filesystem::path& file) {
  // The record is built fresh, not read back, so the one-field file becomes the single line "1".
  SaveSettingFields<OtherSettings>(file, kOtherFields, OtherSettings{.firstrun = "1"});
}

}  // namespace quorvex
