/*
 * Stands in for the document tools and the active grid by turning each call into a short string,
 * arguments after the words, appended to a list the test owns. Both classes hold that list by
 * reference, so giving one list to both keeps the order of calls across them. Only the transfer
 * query answers its caller; the other calls do nothing but log.
 */
#pragma once
#include <QStringList>
#include <optional>

#include "windowkit/active_grid_view.h"
#include "windowkit/document_tools.h"

namespace orv::test {

// The document tools as a test gives them: each call is written to the test's log; the transfer
// query makes `transferQueryMade` (none when 0 or less).
class FakeDocumentTools final : public DocumentTools {
public:
    // The list is borrowed, not copied, so it must outlive this object.
    explicit FakeDocumentTools(QStringList& calls) : m_calls(calls) {}

    int transferQueryMade = 0;

    void copyRegisterPrices(int priceColumn) override { m_calls << QStringLiteral("price column %1").arg(priceColumn); }
    // A bool is logged as a number: document 12 with onlyChecked set gives "tare 12 1", otherwise
    // "tare 12 0".
    void addLinkedTare(int naklNumber, bool onlyChecked) override { m_calls << QStringLiteral("tare %1 %2").arg(naklNumber).arg(onlyChecked); }
    void addLinkedTareFromList() override { m_calls << QStringLiteral("tare from list"); }
    void fillTransferNote(int naklNumber) override { m_calls << QStringLiteral("fill %1").arg(naklNumber); }
    std::optional<int> makeTransferQuery(int naklNumber, bool componentsOnly) override
    {
        // Logged before the answer is chosen, so a call that makes no query still shows.
        m_calls << QStringLiteral("transfer query %1 %2").arg(naklNumber).arg(componentsOnly);
        return transferQueryMade > 0 ? std::optional<int>(transferQueryMade) : std::nullopt;
    }
    void copyToClipboard() override { m_calls << QStringLiteral("copy"); }
    void pasteFromClipboard() override { m_calls << QStringLiteral("paste"); }
    void setMinimumQuantity(const QList<int>& registerRows, double minimum) override
    {
        // Rows 2 and 5 with a minimum of 1.5 log "minimum 1.5 on 2,5"; with no rows nothing
        // follows "on ".
        QStringList rows;
        for (int n : registerRows)
            rows << QString::number(n);
        m_calls << QStringLiteral("minimum %1 on %2").arg(minimum).arg(rows.join(QLatin1Char(',')));
    }
    void clearEqualLines(int naklNumber) override { m_calls << QStringLiteral("clear %1").arg(naklNumber); }
    void uniteRepeatedLines(int naklNumber, bool withDifferenceSum) override
    {
        m_calls << QStringLiteral("unite %1 %2").arg(naklNumber).arg(withDifferenceSum);
    }
    void addAllRegisterRecords(int naklNumber) override { m_calls << QStringLiteral("add all %1").arg(naklNumber); }
    void correctInputRests(int naklNumber) override { m_calls << QStringLiteral("correct %1").arg(naklNumber); }
    void setPricesFromReceiver(int naklNumber) override { m_calls << QStringLiteral("receiver prices %1").arg(naklNumber); }
    // Worded differently from the "copy" of copyToClipboard, so the log tells the two apart.
    void copyCurrentGoods() override { m_calls << QStringLiteral("create copy"); }

private:
    QStringList& m_calls;
};

// The active grid as a test gives it: each call is written to the test's log.
class FakeActiveGridView final : public ActiveGridView {
public:
    explicit FakeActiveGridView(QStringList& calls) : m_calls(calls) {}

    void preview() override { m_calls << QStringLiteral("preview"); }
    void toggleColumn(int column) override { m_calls << QStringLiteral("toggle %1").arg(column); }

private:
    QStringList& m_calls;
};

} // namespace orv::test
