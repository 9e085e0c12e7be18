#pragma once
#include <QDate>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <map>
#include <memory>

#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "support/fake_routines.h"
#include "support/main_schema_fixture.h"

namespace orv::test {

// A window with every ability the commands call, noting each call as "<name>.<call>" (a show
// is noted as the bare name).
class FakeWindow : public ProgramWindow,
                   public LoadsData,
                   public RefreshesData,
                   public Requeries,
                   public Reactivates,
                   public DocumentSelection,
                   public JournalKinds,
                   public HasPeriod,
                   public CategoryTreeWindow,
                   public SelectedKeys,
                   public LoadsCategory,
                   public ShowsStockNode,
                   public ShowsDocument,
                   public CurrentRecord,
                   public ShowsCurrentItems,
                   public TakesCallingDocument,
                   public OpensOnRecord {
public:
    FakeWindow(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}

    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return loaded; }
    void showWindow() override
    {
        loaded = true;
        m_log << m_name;
    }
    void showModal() override { note(QStringLiteral("modal")); }
    void unloadWindow() override
    {
        loaded = false;
        note(QStringLiteral("unload"));
    }
    void LoadData() override { note(QStringLiteral("LoadData")); }
    void DataRefresh() override { note(QStringLiteral("DataRefresh")); }
    void Requery() override { note(QStringLiteral("Requery")); }
    void Form_Activate() override { note(QStringLiteral("Form_Activate")); }

    ChosenDocuments chosenDocuments() const override
    {
        ChosenDocuments chosen;
        for (const QVariant& b : selected) {
            chosen.documents << rows.value(b.toInt());
            chosen.rows << b;
        }
        chosen.firstVisibleRow = firstVisible;
        return chosen;
    }
    void restoreChoice(const ChosenDocuments& chosen) override
    {
        selected = chosen.rows;
        firstVisible = chosen.firstVisibleRow;
        current = chosen.rows.value(0);
    }
    void requery() override { note(QStringLiteral("Requery")); }

    bool kindShown(JournalKind kind) const override { return kinds.contains(int(kind)); }
    void setKindShown(JournalKind kind, bool shown) override
    {
        if (shown)
            kinds.insert(int(kind));
        else
            kinds.remove(int(kind));
    }
    QDate periodEnd() const override { return end; }
    void setPeriodEnd(const QDate& date) override { end = date; }

    int selectedCategory() const override { return category; }
    QList<int> selectedKeys() const override { return keys; }
    void addCategoryUnderSelected() override { note(QStringLiteral("addCategory")); }
    void editSelectedLabel() override { note(QStringLiteral("editLabel")); }
    void loadCategory(int katNumber) override { note(QStringLiteral("loadCategory(%1)").arg(katNumber)); }
    void showBatchNode(int reestrNumber) override { note(QStringLiteral("showBatchNode(%1)").arg(reestrNumber)); }
    int headerNaklNumber() const override { return document; }
    int headerNaklType() const override { return 0; }
    std::optional<int> currentRecordKey() const override { return recordKey(currentKey); }
    void openOn(int record) override
    {
        note(QStringLiteral("openOn(%1)").arg(record));
        document = record;
    }
    CurrentItems currentItems() const override { return {goods, madeFor, batch}; }
    void setCallingDocument(const QString& window) override { note(QStringLiteral("setCallingDocument(%1)").arg(window)); }

    bool loaded = false;
    int document = 0;   // what the window shows: the document its commands act on
    QList<QVariant> selected;
    QMap<int, int> rows;   // the document of each row
    QVariant firstVisible;
    QVariant current;
    QSet<int> kinds;
    QDate end;
    int category = 0;
    QList<int> keys;
    int currentKey = 0;   // the list's current row, 0 for none
    int madeFor = 0;      // the client the window shows (a card is made for)
    int goods = 0;        // the goods item and batch of its current row
    int batch = 0;

private:
    void note(const QString& call) { m_log << m_name + QLatin1Char('.') + call; }
    QString m_name;
    QStringList& m_log;
};

// A main database, a dispatcher, the window registry with fake windows made on demand, empty
// service slots, and a log of the windows' calls.
class CommandTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
    }
    void TearDown() override
    {
        for (auto& [name, w] : m_windows)
            windows.detach(w.get());
        MainSchemaTest::TearDown();
    }

    // The fake window of that name, known to the registry from now on.
    FakeWindow& window(const QString& name)
    {
        auto& w = m_windows[name];
        if (!w) {
            w = std::make_unique<FakeWindow>(name, log);
            windows.attach(w.get());
        }
        return *w;
    }
    // Makes the window loaded and the active child window.
    FakeWindow& activate(const QString& name)
    {
        FakeWindow& w = window(name);
        w.loaded = true;
        ui().activeForm = name;
        return w;
    }

    // The active window shows the document (its commands act on it).
    void showDocument(int doc)
    {
        if (!ui().activeForm.isEmpty())
            window(ui().activeForm).document = doc;
    }

    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    FakeDocumentRoutines routines;
    FakeUserDialogue dialogue;
    QStringList log;

private:
    std::map<QString, std::unique_ptr<FakeWindow>> m_windows;
};

} // namespace orv::test
