#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace orv {
class Recordset;
}

namespace orv::report {

// The rows a report is filled from: named columns and rows read by position. The run tells
// the source which row is current, so code that reads the source's own cursor (a recordset's
// current record) sees the row being printed.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList columns() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // The run has made this row current (rowCount() when the rows are through).
    virtual void setCurrent(int row) { (void)row; }
};

// Rows held in memory: for reports filled by code and for tests.
class TableRows : public RowSource {
public:
    explicit TableRows(QStringList columns, QList<QVariantList> rows = {});
    void append(const QVariantList& row) { m_rows.push_back(row); }
    QStringList columns() const override { return m_columns; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override { return m_rows.at(row).value(column); }
    // Puts the rows in the order `less` gives; rows it holds equal keep the order they had.
    // A form sorts them before the first row is fetched (at the start of its data).
    void stableSort(const std::function<bool(const QVariantList&, const QVariantList&)>& less);

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// The rows of an open recordset, read where they are; the recordset follows the printed row.
class RecordsetRows : public RowSource {
public:
    explicit RecordsetRows(std::shared_ptr<Recordset> recordset);
    QStringList columns() const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;
    void setCurrent(int row) override;
    const std::shared_ptr<Recordset>& recordset() const { return m_recordset; }

private:
    std::shared_ptr<Recordset> m_recordset;
};

} // namespace orv::report
