#pragma once
#include <QString>
#include <functional>
#include <memory>

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// What the account lists hand to the cards they open: the number each card is opened for (0 for
// a new record), set by the list just before it shows the card, and the way to show it.
struct AccountCardRequest {
    int accountPlanNumber = 0;   // the chart card
    int complexTransNumber = 0;  // the template card
    int firmPointNumber = 0;     // the department account card: the department
    int firmPlanNumber = 0;      // and the chart account of its row
    std::function<void(const QString& window)> show;
};

// Defines in the registry, as child windows of the workspace: the chart of accounts
// "AccountPlan" with its card "AccountCard", the templates of complex transactions
// "ComplexTransList" with "ComplexTransCard", and the department accounts "account_list" with
// "AccountFirmCard". Each exists once; a card opened again only comes to the front.
void defineAccountWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace);

} // namespace orv
