/*
 * Loads and saves the general options through the shared field table, and derives from them
 * whether scientific notation applies and the number-system text of the status panel.
 */
#include "settings/general_settings.h"

#include <string>

namespace quorvex {

bool LoadGeneralSettings(const std::filesystem::path& file, GeneralSettings& settings) {
  // A general.ini shorter than seven lines still loads: its missing rows read as empty lines, so
  // missing flags turn off and a missing number system becomes Binary, the last position.
  return LoadSettingFields<GeneralSettings>(file, kGeneralFields, ShortFile::kMissingLinesEmpty,
                                            settings);
}

void SaveGeneralSettings(const std::filesystem::path& file, const GeneralSettings& settings) {
  SaveSettingFields<GeneralSettings>(file, kGeneralFields, settings);
}

bool ScientificAvailable(const GeneralSettings& settings) { return settings.numbersys == kDecimal; }

std::string NumberSystemStatusText(const GeneralSettings& settings) {
  // Out-of-range positions behave as Binary everywhere, as they do when read.
  const int shown = NormalIndex(settings.numbersys, kNumberSystemCount);
  std::string text(kNumberSystemNames[shown]);
  if (settings.numbersys == kDecimal && settings.scicheck) text += " (sci)";
  return text;
}

}  // namespace quorvex
