#pragma once
#include <QMap>
#include <QStringList>
#include <QVariantMap>
#include <string>

#include "db/value.h"
#include "db/query_runner.h"
#include "documents/document_windows.h"
#include "session/global_params.h"
#include "support/posting_fixture.h"

namespace orv::test {

// The document windows as a test sets them: which window is active and loaded, the journal's
// filter and a grid of documents whose rows are their positions in `documents`. Every call the
// commands make is recorded in `calls`.
class FakeDocumentWindows : public DocumentWindows, public DocumentJournalFilter, public DocumentSelection {
public:
    QString active;
    int document = 0;       // the active window's
    int client = 0;         // the client the active window is made for
    QStringList loaded;
    QStringList calls;
    QMap<QString, bool> flags;
    QDate end;
    QList<int> documents;   // the grid's rows
    QList<int> selected;    // rows, in the order chosen
    int firstVisible = 0;
    int current = -1;

    QString activeWindowName() const override { return active; }
    int activeDocument() const override { return document; }
    int activeWindowClient() const override { return client; }
    bool isLoaded(const QString& name) const override { return loaded.contains(name); }
    void unload(const QString& name) override
    {
        calls << QStringLiteral("unload ") + name;
        loaded.removeAll(name);
    }
    DocumentJournalFilter* activeJournalFilter() override { return active == WindowNames::Journal ? this : nullptr; }
    DocumentSelection* activeSelection() override
    {
        return active == WindowNames::Journal || active == WindowNames::Settlements ? this : nullptr;
    }
    void refresh(const QString& name) override { calls << QStringLiteral("refresh ") + name; }

    bool filterFlag(const QString& flag) const override { return flags.value(flag); }
    void setFilterFlag(const QString& flag, bool on) override { flags[flag] = on; }
    QDate endDate() const override { return end; }
    void setEndDate(const QDate& date) override { end = date; }

    ChosenDocuments chosenDocuments() const override
    {
        ChosenDocuments chosen;
        for (const int row : selected) {
            chosen.documents << documents.value(row);
            chosen.rows << row;
        }
        chosen.firstVisibleRow = firstVisible;
        return chosen;
    }
    void restoreChoice(const ChosenDocuments& chosen) override
    {
        calls << QStringLiteral("select");
        selected.clear();
        for (const QVariant& row : chosen.rows)
            selected << row.toInt();
        calls << QStringLiteral("scroll %1").arg(chosen.firstVisibleRow.toInt());
        firstVisible = chosen.firstVisibleRow.toInt();
        current = selected.value(0, -1);
    }
    void requery() override { calls << QStringLiteral("requery"); }
};

// Texts as the failure reports show them.
inline std::string shown(const QString& text)
{
    return text.toStdString();
}
inline std::string shown(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// A value as the tests compare it: whole numbers without decimals, other numbers to 6
// decimals, dates as days, Null as NULL.
inline QString valueText(const QVariant& v)
{
    if (isNullOrEmpty(v))
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: {
        const double d = v.toDouble();
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'f', 6);
    }
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00"));
    default:
        return v.toString();
    }
}

// A fixture for the document commands: the posting fixture's department, partner, article and
// user, the department current, and fake windows.
class DocumentsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
    }

    // The named columns of one row as "column=value" texts, in column name order.
    QStringList row(const QString& table, const QString& key, int number, const QStringList& columns)
    {
        QStringList out;
        for (const QString& c : columns)
            out << c + QLatin1Char('=') + valueText(field(table, key, number, c));
        out.sort();   // in column name order, as expected() gives them
        return out;
    }
    QStringList docRow(int doc, const QStringList& columns) { return row(QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc, columns); }
    // The expected texts of a map, in column name order.
    static QStringList expected(const QVariantMap& values)
    {
        QStringList out;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            out << it.key() + QLatin1Char('=') + valueText(it.value());
        return out;
    }
    // The lines of a document, one text per line in list_number order, of the named columns.
    QStringList lines(int doc, const QStringList& columns)
    {
        QStringList out;
        auto rs = OpenRecordset(db(), QStringLiteral("select * from list where nakl_number=? order by list_number"), {doc});
        for (; !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (const QString& c : columns)
                cells << valueText(rs->value(c));
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    // The counter of a number series at a department (0 when never drawn).
    int counter(int series, int point)
    {
        return GetORVParam(ctx(), QStringLiteral("NewDocNumber%1Point%2").arg(series).arg(point), 0).toInt();
    }

    FakeDocumentWindows m_windows;
};

} // namespace orv::test

// Compares texts or lists of texts, showing them as text when they differ.
#define EXPECT_TEXTS(actual, expectedTexts) EXPECT_EQ(::orv::test::shown(actual), ::orv::test::shown(expectedTexts))
