/*
 * Builds the constants window's content and hands it to the TableBrowser base, which does all
 * searching and display. The captions and not-found message kind are fixed. The entries and
 * categories are copied from the constant tables every time a browser is constructed, so the
 * window lists exactly what those tables hold.
 */
#include "ui/browsers/constants_browser.h"

#include "library/constant_table.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

BrowserContent ConstantsContent() {
  BrowserContent content{
      .object_name = "TForm9",
      .caption = "Constants",
      .search_caption = "Search for a constant",
      .search_hint = "Type in a constant you want to find",
      .list_caption = "Choose constant",
      .count_caption = "# of constants:",
      .not_found = MessageKind::kConstantNotFound,
      .entries = {},
      .categories = {},
  };
  for (const ConstantRow& row : ConstantTable()) {
    // Name and category code stay standard strings, while the formula line and description are
    // converted to Qt text for display.
    content.entries.push_back({std::string(row.name), std::string(row.category),
                               ToQString(ConstantFormulaLine(row)), ToQString(row.description)});
  }
  for (const ConstantCategoryInfo& category : ConstantCategories()) {
    content.categories.push_back({ToQString(category.name), std::string(category.code)});
  }
  return content;
}

}  // namespace

ConstantsBrowser::ConstantsBrowser(Notifier& notifier, QWidget* parent)
    : TableBrowser(ConstantsContent(), notifier, parent) {}

}  // namespace quorvex
