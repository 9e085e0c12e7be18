#pragma once
#include <QSet>
#include <QString>

#include <optional>

namespace orv {

// The journal rows that bring stock into a batch (purchases, transfers in, return reports,
// production and reverse production acts), as a condition on the table `jrn`. A walk of a
// batch's receipts reads these rows and no others. The stock a row brought sits on the row's own
// line: a receipt's row names that line as its source too, a reverse production's component row
// names the product line it came from instead.
QString receiptRowsCondition();

class Session;

// Which lines of a document the stock journal rows of other documents draw on: the incoming
// lines a later issue, transfer, production or correction names in list_prih_number. While such
// a row stands the document's receipt cannot be taken back, whatever the line's rest shows
// (a correction out and back in leaves the rest whole, its rows still naming the line). The
// document's lines are read together when the first one asks. A failed read raises.
class LinesDrawnOn {
public:
    explicit LinesDrawnOn(int naklNumber) : m_naklNumber(naklNumber) {}
    bool drawnOn(Session& session, int listNumber);

private:
    int m_naklNumber;
    std::optional<QSet<int>> m_lines;
};

class Context;

// A receipt's line whose goods have left (its rest is short or another document draws on it)
// cannot be taken back: a user at `department` who may approve and roll back sales invoices
// and roll back purchase invoices is told to roll the issues back first (ReceivedGoodsIssued),
// any other that the goods are consumed (ReceivedGoodsConsumed). Answers false after the message.
bool refuseUsedReceipt(Context& ctx, int department, const QString& goodsName, int position);

} // namespace orv
