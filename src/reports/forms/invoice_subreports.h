#pragma once
#include <memory>

namespace orv {

class Context;

namespace report {
class Report;
}

namespace forms {

// The sub-reports the invoice forms attach: a document's extra properties (one row a property,
// name and value) and its returnable tare (name, unit, quantity, price, amount, with their sum
// at the end). Their captions are translated for the form that holds them.
std::shared_ptr<report::Report> makeDocumentProperties(Context& ctx);
std::shared_ptr<report::Report> makeReturnableTare(Context& ctx);

} // namespace forms
} // namespace orv
