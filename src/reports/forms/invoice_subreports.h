#pragma once
#include <memory>

namespace orv {

class Context;

namespace report {
class Report;
class TableRows;
}

namespace forms {

// The sub-reports the invoice forms attach: a document's extra properties (one row a property,
// name and value) and its returnable tare (name, unit, quantity, price, amount, with their sum
// at the end). Their captions are translated for the form that holds them.
std::shared_ptr<report::Report> makeDocumentProperties(Context& ctx);
std::shared_ptr<report::Report> makeReturnableTare(Context& ctx);

// The rows the returnable-tare sub-report prints for one document: its tare lines with name,
// unit, quantity, price and amount, the prices in the run's currency like every other amount
// of the document.
std::shared_ptr<report::TableRows> returnableTareRows(Context& ctx, int document, bool secondCurrency);

} // namespace forms
} // namespace orv
