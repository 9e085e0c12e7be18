#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QPoint>
#include <QTest>
#include <memory>
#include <optional>

#include "common/documents/doc_totals.h"
#include "db/query_runner.h"
#include "documents/clipboard/clipboard_paste.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "support/posting_fixture.h"
#include "ui/gui/grid_input.h"
#include "waybill/gui/waybill_lines_view.h"

namespace orv::test {

// The window side of a lines pane over the document's stored header: what a waybill window
// keeps, with the bottom-line rows it was given, the refreshes and context menus it was asked for.
class FakeWaybillFrame : public WaybillFrame {
public:
    FakeWaybillFrame(Context& ctx, int doc, QString windowName) : m_ctx(ctx), m_doc(doc), m_windowName(std::move(windowName)) { reopen(); }
    Context& context() override { return m_ctx; }
    QString windowName() const override { return m_windowName; }
    int documentNumber() const override { return m_doc; }
    bool hasDocument() const override { return true; }
    QVariant headerValue(const QString& field) const override { return m_header->value(field); }
    void setHeaderValue(const QString& field, const QVariant& value) override { m_header->setValue(field, value); }
    void saveHeader() override
    {
        if (m_header->editMode() != EditMode::None)
            m_header->update();
    }
    const DocBottomLine& bottomLine() const override { return m_bottom; }
    void rereadBottomLine() override { m_bottom = GetDocBottomLine(m_ctx, m_doc, m_ctx.valP()); }
    double landedCostFactor() const override { return kn; }
    void setLandedCostFactor(double factor) override { kn = factor; }
    double markup() const override { return docMarkUp; }
    void setItemValueByCaption(const QString& captionWord, const QVariant& value) override { items[captionWord] = value; }
    void setItemValue(int, const QVariant&) override {}
    bool refresh() override
    {
        ++refreshes;
        reopen();
        return true;
    }
    QMenu* showLinesContextMenu(const QPoint& globalPos) override
    {
        contextMenus << globalPos;
        return nullptr;
    }
    void reopen()
    {
        m_header = OpenRecordset(m_ctx.mainConnection(), QStringLiteral("select * from nakl where nakl_number = ?"), {m_doc}, LockType::Optimistic);
        rereadBottomLine();
    }

    double kn = 1;
    double docMarkUp = 0;
    int refreshes = 0;
    QMap<QString, QVariant> items;
    QList<QPoint> contextMenus;

private:
    Context& m_ctx;
    int m_doc;
    QString m_windowName;
    RecordsetPtr m_header;
    DocBottomLine m_bottom;
};

// A lines pane of the kind View shown over one document of the posting fixture's database, with
// a user's ways into its grid.
template <class View>
class LinesViewTest : public PostingTest {
protected:
    void TearDown() override
    {
        view.reset();
        frame.reset();
        refusals.reset();
        PostingTest::TearDown();
    }
    // Shows the pane over the document as its window does when it loads it.
    void open(const QString& windowName)
    {
        view.reset();
        refusals.emplace(ctx());
        frame = std::make_unique<FakeWaybillFrame>(ctx(), doc, windowName);
        view = std::make_unique<View>(*frame);
        view->resize(1400, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // Keys reach only the active window: typing waits until the view is it.
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->setApproved(docField(doc, QStringLiteral("utv")).toInt() != 0);
        view->requery();
        view->readTotals();
        grid().setFocus();
    }
    DataGrid& grid() { return view->grid(); }
    int column(const char* field) { return grid().columnByField(QLatin1String(field))->index(); }
    // Types into the cell as a user does and presses Enter; then lets queued work run. False when
    // the edit did not start.
    bool typeInto(int row, int col, const QString& text)
    {
        grid().setRow(row);
        grid().setCol(col);
        grid().setFocus();
        QTest::keyClicks(&grid(), text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Enter);
        settle();
        return true;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Pastes the text as the Paste command does into the active window showing the pane: the
    // lines planned for the pane's kind of window, each added by the pane.
    void paste(const QString& text)
    {
        ASSERT_TRUE(view->pastedLinesKind().has_value());
        for (const PastedLine& line : PlanLinePaste(ctx(), *view->pastedLinesKind(), doc, text)) {
            view->addPastedLine(line);
            settle();
        }
        settle();
    }
    // The document emptied of lines and approved or not, shown in the pane and pasted into: the
    // field of each line it then has, in order.
    QList<int> linesAfterPaste(const QString& windowName, const QString& text, bool approved, const QString& field)
    {
        db().execute(QStringLiteral("delete from list where nakl_number = ?"), {doc});
        db().execute(QStringLiteral("update nakl set utv = ? where nakl_number = ?"), {approved ? 1 : 0, doc});
        open(windowName);
        paste(text);
        QList<int> out;
        for (const int n : lineNumbers())
            out << stored(n, field).toInt();
        return out;
    }
    QVariant stored(int listNumber, const QString& field)
    {
        return scalar(QStringLiteral("select %1 from list where list_number = ?").arg(field), {listNumber});
    }
    int lineCount() { return count(QStringLiteral("list"), QStringLiteral("nakl_number = ?"), {doc}); }
    // The document's line numbers in entry order.
    QList<int> lineNumbers()
    {
        QList<int> out;
        auto rs = OpenRecordset(db(), QStringLiteral("select list_number from list where nakl_number = ? order by list_number"), {doc});
        for (; !rs->eof(); rs->moveNext())
            out << rs->value(0).toInt();
        return out;
    }

    int doc = 0;
    std::optional<TypedRefusalMessages> refusals;
    std::unique_ptr<FakeWaybillFrame> frame;
    std::unique_ptr<View> view;
};

} // namespace orv::test
