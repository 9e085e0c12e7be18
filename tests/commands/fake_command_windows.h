/*
 * Stands in for the program's windows in the command tests, so that a test can check what a
 * command did by comparing a list of strings. One class takes on the whole set of window
 * interfaces: its public fields are set by the test and handed back by the const getters, while
 * the actions, restoreChoice apart, go through one helper that records them in a list the test
 * owns. Several windows can share that list, which shows the order of calls across windows too. A
 * second class has just the basic window methods and records nothing.
 */
#pragma once
#include <QStringList>
#include <optional>

#include "windowkit/command_window_members.h"
#include "windowkit/program_window.h"
#include "windowkit/window_interfaces.h"

namespace orv::test {

// A window that has every member the commands call and writes down each call as
// "name.Member" (arguments after a colon) in a list the test shares.
class FakeCommandWindow : public ProgramWindow,
                          public LoadsData,
                          public Requeries,
                          public RefreshesData,
                          public Reactivates,
                          public DocumentSelection,
                          public DeletesSelected,
                          public SelectedKeys,
                          public HasPages,
                          public ShowsPeriod,
                          public CurrentRecord,
                          public ShowsDocument,
                          public ShowsCurrentItems,
                          public RebuildsFilterGrid,
                          public RebuildsPointTree,
                          public CurrentRowValue,
                          public RegisterTree,
                          public RefreshesCard,
                          public LaysOut,
                          public DeletesEmptyLines,
                          public ExpandsRows,
                          public TakesDiscountCard,
                          public PaysDocument,
                          public PicksGoods,
                          public RequeriesLines,
                          public ActPriceTools,
                          public CreatesFromReserve,
                          public DefersRequery,
                          public TakesDocumentNumber,
                          public PrintsGrid,
                          public ReportWizardActions {
public:
    // The list is kept by reference and must outlive the window. With the same list given to
    // several windows, the name in front of each entry tells them apart.
    FakeCommandWindow(QString name, QStringList& calls) : m_name(std::move(name)), m_calls(calls) {}

    // What the window shows.
    QList<int> rows;                // the documents of the selected rows, in selection order
    QList<int> keys;                // the selected keys of a plain list
    int page = 0;
    QDateTime start, end;
    // Empty until a test sets it, which reads as no current record and differs from a record with
    // key 0.
    std::optional<int> recordKey;
    int naklNumber = 0;
    int naklType = 0;
    int madeFor = 0;                // the client the window shows (a card is made for)
    int goods = 0;                  // the goods item and batch of its current row
    int batch = 0;
    std::optional<QDateTime> approvalDate;
    std::optional<QString> nodeKey;
    // A new window counts as loaded, so a test that needs it closed must clear this itself.
    bool loaded = true;

    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return loaded; }
    // Changes the state as well as recording the call, so isLoaded() answers true for whatever a
    // command does after showing the window.
    void showWindow() override
    {
        loaded = true;
        note(QStringLiteral("show"));
    }
    void unloadWindow() override
    {
        loaded = false;
        note(QStringLiteral("unload"));
    }

    // The values go by position: goods, then client, then batch. The fields above are declared in
    // another order.
    CurrentItems currentItems() const override { return {goods, madeFor, batch}; }
    void LoadData() override { note(QStringLiteral("LoadData")); }
    void Requery() override { note(QStringLiteral("Requery")); }
    void DataRefresh() override { note(QStringLiteral("DataRefresh")); }
    void Form_Activate() override { note(QStringLiteral("Form_Activate")); }
    // Pairs each document with its position in the selection: rows holding 12 and 5 give documents
    // 12, 5 and rows 0, 1.
    ChosenDocuments chosenDocuments() const override
    {
        ChosenDocuments chosen;
        for (int i = 0; i < rows.size(); ++i) {
            chosen.documents << rows.at(i);
            chosen.rows << i;
        }
        return chosen;
    }
    // Leaves no entry, so the list can't show whether a choice was put back.
    void restoreChoice(const ChosenDocuments&) override {}
    // Writes the same text as Requery() above, so an expected "Requery" matches a call through
    // either interface.
    void requery() override { note(QStringLiteral("Requery")); }
    void deleteSelected() override { note(QStringLiteral("deleteSelected")); }
    QList<int> selectedKeys() const override { return keys; }
    int selectedPage() const override { return page; }
    QDateTime startDate() const override { return start; }
    QDateTime endDate() const override { return end; }
    // Records the day without the time and leaves the start field alone, so startDate() goes on
    // returning what the test set. The end date below works the same way.
    void setStartDate(const QDateTime& d) override { note(QStringLiteral("setStartDate"), d.date().toString(Qt::ISODate)); }
    void setEndDate(const QDateTime& d) override { note(QStringLiteral("setEndDate"), d.date().toString(Qt::ISODate)); }
    std::optional<int> currentRecordKey() const override { return recordKey; }
    int headerNaklNumber() const override { return naklNumber; }
    int headerNaklType() const override { return naklType; }
    void CreatePG() override { note(QStringLiteral("CreatePG")); }
    void FillPointTree() override { note(QStringLiteral("FillPointTree")); }
    std::optional<QDateTime> currentApprovalDate() const override { return approvalDate; }
    std::optional<QString> selectedNodeKey() const override { return nodeKey; }
    void DataRequery(const QString& key) override { note(QStringLiteral("DataRequery"), key); }
    // A call with false gets a text of its own, in which the parentheses belong to the member name
    // and aren't arguments after a colon.
    void RefreshAlg(bool full) override { note(full ? QStringLiteral("RefreshAlg") : QStringLiteral("RefreshAlg(delayed)")); }
    void Form_Resize() override { note(QStringLiteral("Form_Resize")); }
    void DeleteEmpty() override { note(QStringLiteral("DeleteEmpty")); }
    void ExpandRowByQuantity() override { note(QStringLiteral("ExpandRowByQuantity")); }
    void DiscountCardInput() override { note(QStringLiteral("DiscountCardInput")); }
    void btnPay_Click() override { note(QStringLiteral("btnPay_Click")); }
    void pickGoods() override { note(QStringLiteral("pickGoods")); }
    void requeryLines() override { note(QStringLiteral("requeryLines")); }
    void linesAfterUpdate() override { note(QStringLiteral("linesAfterUpdate")); }
    void CenaRoznSelect(int level) override { note(QStringLiteral("CenaRoznSelect"), QString::number(level)); }
    void NegativePartiesCorrection() override { note(QStringLiteral("NegativePartiesCorrection")); }
    // Both numbers go into one argument text with a space between them: 2.5 and 10 are recorded as
    // "MakeRevDiscountMarkup:2.5 10".
    void MakeRevDiscountMarkup(double percent, int roundTo) override
    {
        note(QStringLiteral("MakeRevDiscountMarkup"), QStringLiteral("%1 %2").arg(percent).arg(roundTo));
    }
    void CreateNaklFromRezerv() override { note(QStringLiteral("CreateNaklFromRezerv")); }
    void setRequeryPending(bool pending) override { note(QStringLiteral("setRequeryPending"), pending ? QStringLiteral("true") : QStringLiteral("false")); }
    void setNaklNumber(int n) override { note(QStringLiteral("setNaklNumber"), QString::number(n)); }
    void FlexPrint() override { note(QStringLiteral("FlexPrint")); }
    void FlexToXLS() override { note(QStringLiteral("FlexToXLS")); }
    void SaveDefaultReport() override { note(QStringLiteral("SaveDefaultReport")); }
    void AddReport() override { note(QStringLiteral("AddReport")); }
    void ChangeReportName() override { note(QStringLiteral("ChangeReportName")); }
    void DeleteReport() override { note(QStringLiteral("DeleteReport")); }
    void CreateNewReport() override { note(QStringLiteral("CreateNewReport")); }

protected:
    // Adds the colon only when there are arguments: on a window named vzr, setNaklNumber(7) gives
    // "vzr.setNaklNumber:7" and LoadData() gives "vzr.LoadData". An empty argument looks the same
    // as none, so DataRequery with an empty key leaves "vzr.DataRequery".
    void note(const QString& member, const QString& args = {})
    {
        m_calls << m_name + QLatin1Char('.') + member + (args.isEmpty() ? QString() : QLatin1Char(':') + args);
    }

private:
    QString m_name;
    QStringList& m_calls;
};

// A window that has none of the members (a window of the program that a command does not
// serve yet).
class BareWindow : public ProgramWindow {
public:
    explicit BareWindow(QString name) : m_name(std::move(name)) {}
    QString windowName() const override { return m_name; }
    // Stays true even after unloadWindow(), which does nothing here.
    bool isLoaded() const override { return true; }
    void showWindow() override {}
    void unloadWindow() override {}

private:
    QString m_name;
};

} // namespace orv::test
