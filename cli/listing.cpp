/*
 * Prints the built-in function or constant tables for a --functions or --constants request.
 * PrintListing picks one of two paths by the listing's kind, and both work the same way: with a
 * name, they look up that one entry and print it at length; without one, they walk every category
 * and scan the whole table for that category's rows. Lookups take the name converted from UTF-8 to
 * Windows-1252, and every table text is converted back to UTF-8 as it is written.
 */
#include "cli/listing.h"

#include <string>

#include "common/cp1252.h"
#include "common/messages.h"
#include "library/constant_table.h"
#include "library/function_table.h"

namespace quorvex::cli {
namespace {

// A count of 0 stands for an array argument of one or more values. Any other count names each
// parameter, so 3 gives "3, n1 to n3".
std::string ParametersText(const FunctionRow& row) {
  if (row.param_count == 0) return "one or more, n1;n2;... (an array)";
  if (row.param_count == 1) return "1, n1";
  return std::to_string(row.param_count) + ", n1 to n" + std::to_string(row.param_count);
}

int PrintFunctions(const std::optional<std::string>& name, std::ostream& out, std::ostream& err) {
  if (name) {
    // The tables hold Windows-1252 text, so the typed UTF-8 name is converted before the lookup.
    const FunctionRow* row = FindFunction(Utf8ToCp1252(*name));
    if (row == nullptr) {
      err << MessageText(MessageKind::kCliNoSuchFunction, {*name}) << '\n';
      return kSomeFailed;
    }
    out << Cp1252ToUtf8(FormulaLine(*row)) << '\n'
        << "Category: " << Cp1252ToUtf8(FunctionCategoryName(row->category)) << '\n'
        << "Parameters: " << ParametersText(*row) << '\n'
        << Cp1252ToUtf8(row->description) << '\n';
    return kAllSolved;
  }
  // The whole table is scanned once per category. Rows keep table order within their category, and
  // a row whose category code appears in no category entry is never listed.
  for (const CategoryInfo& category : FunctionCategories()) {
    out << Cp1252ToUtf8(category.name) << ":\n";
    for (const FunctionRow& row : FunctionTable()) {
      if (row.category != category.code) continue;
      out << "  " << Cp1252ToUtf8(FormulaLine(row)) << "  " << Cp1252ToUtf8(row.description)
          << '\n';
    }
  }
  return kAllSolved;
}

// Mirrors PrintFunctions, with the value printed after " = " in place of the syntax line.
int PrintConstants(const std::optional<std::string>& name, std::ostream& out, std::ostream& err) {
  if (name) {
    const ConstantRow* row = FindConstant(Utf8ToCp1252(*name));
    if (row == nullptr) {
      err << MessageText(MessageKind::kCliNoSuchConstant, {*name}) << '\n';
      return kSomeFailed;
    }
    out << Cp1252ToUtf8(row->name) << " = " << Cp1252ToUtf8(row->value) << '\n'
        << "Category: " << Cp1252ToUtf8(ConstantCategoryName(row->category)) << '\n'
        << Cp1252ToUtf8(row->description) << '\n';
    return kAllSolved;
  }
  for (const ConstantCategoryInfo& category : ConstantCategories()) {
    out << Cp1252ToUtf8(category.name) << ":\n";
    for (const ConstantRow& row : ConstantTable()) {
      if (row.category != category.code) continue;
      out << "  " << Cp1252ToUtf8(row.name) << " = " << Cp1252ToUtf8(row.value) << "  "
          << Cp1252ToUtf8(row.description) << '\n';
    }
  }
  return kAllSolved;
}

}  // namespace

int PrintListing(const Listing& listing, std::ostream& out, std::ostream& err) {
  return listing.kind == Listing::kFunctions ? PrintFunctions(listing.name, out, err)
                                             : PrintConstants(listing.name, out, err);
}

}  // namespace quorvex::cli
