/*
 * Builds the functions window's content and hands it to the TableBrowser base, which does all
 * searching and display. The captions and not-found message kind are fixed. The entries and
 * categories are copied from the function tables every time a browser is constructed, so the
 * window lists exactly what those tables hold.
 */
#include "ui/browsers/functions_browser.h"

#include "library/function_table.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

BrowserContent FunctionsContent() {
  BrowserContent content{
      .object_name = "TForm4",
      .caption = "Functions",
      .search_caption = "Search for a function",
      .search_hint = "Type in a function you want to find",
      .list_caption = "Choose function",
      .count_caption = "# of functions:",
      .not_found = MessageKind::kFunctionNotFound,
      .entries = {},
      .categories = {},
  };
  for (const FunctionRow& row : FunctionTable()) {
    // Name and category code stay standard strings, while the formula line and description are
    // converted to Qt text for display.
    content.entries.push_back({std::string(row.name), std::string(row.category),
                               ToQString(FormulaLine(row)), ToQString(row.description)});
  }
  for (const CategoryInfo& category : FunctionCategories()) {
    content.categories.push_back({ToQString(category.name), std::string(category.code)});
  }
  return content;
}

}  // namespace

FunctionsBrowser::FunctionsBrowser(Notifier& notifier, QWidget* parent)
    : TableBrowser(FunctionsContent(), notifier, parent) {}

}  // namespace quorvex
