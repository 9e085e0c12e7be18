#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <functional>

#include "db/recordset.h"

namespace orv {

class BackgroundFetch;
class Context;
class DataGrid;
class GridNavigator;

// How a list window reads its rows: a first screen of them when the window asks for one,
// counted, then read off the window's thread (the newest read winning) while the status bar says
// "Records Affected: n All Records: m" and the progress pane the percentage; the rows the grid
// showed are found again by their key once the new rows are bound.
class ListReader : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(RecordsetPtr rows)>;
    using Failed = std::function<void(std::exception_ptr failure)>;

    // The words of the status text are translated for the window and its grid.
    ListReader(Context& ctx, DataGrid& grid, QString formName, QString gridName, QObject* parent);
    ~ListReader() override;

    void setHandlers(Done done, Failed failed);
    // Told the first screen of a read that asks for one (`firstSql`), before the rest is read.
    void setFirstRowsHandler(Done first);
    // Keeps the current and the first visible row of the rows shown by their key (the rows'
    // first field), shows the progress pane at 0 and starts the read. Raises when it cannot.
    void start(const Recordset* shown, const QString& connectionString, const QString& countSql, const QString& rowsSql,
               const QVariantList& params);
    // The same for a list read in its order, its first screen by `first` ahead of the rest, and
    // read as it comes (`unordered`) when the order cannot be had.
    struct InOrder {
        QString rowsSql;
        QString unorderedSql;
        QString firstSql;
        QVariantList firstParams;
    };
    void start(const Recordset* shown, const QString& connectionString, const QString& countSql, const QVariantList& params, const InOrder& rows);
    // Keeps the current and the first visible row of the rows shown now by their key, for the
    // rows still to come (the user may have moved on the first screen).
    void keepPosition(const Recordset& shown);
    // The status text and the percentage for the rows read so far.
    void progress(int fetched);
    // The kept first visible row and current row found again by their keys (the first row when
    // one has gone); the current row is selected too when asked.
    void restorePosition(const Recordset& rows, GridNavigator& navigator, bool selectCurrent);

    int count() const { return m_count; }
    bool isFetching() const;
    void waitForAll();
    void abandon();

private:
    Context& m_ctx;
    DataGrid& m_grid;
    QString m_form;
    QString m_gridName;
    BackgroundFetch* m_fetch;
    Done m_done;
    Failed m_failed;
    int m_count = 0;
    QVariant m_currentKey;
    QVariant m_firstKey;
};

} // namespace orv
