/*
 * Loads and saves the graph options through the shared field table; a graph.ini shorter than the
 * table is refused whole, and the x-range text joins the two unparsed texts.
 */
#include "settings/graph_settings.h"

namespace quorvex {

bool LoadGraphSettings(const std::filesystem::path& file, GraphSettings& settings) {
  return LoadSettingFields<GraphSettings>(file, kGraphFields, ShortFile::kUnreadable, settings);
}

void SaveGraphSettings(const std::filesystem::path& file, const GraphSettings& settings) {
  SaveSettingFields<GraphSettings>(file, kGraphFields, settings);
}

std::string XRangeStatusText(const GraphSettings& settings) {
  return "xE[" + settings.start + ";" + settings.stop + "]";
}

}  // namespace quorvex
