#pragma once
#include <QString>
#include <functional>
#include <span>

#include "db/recordset.h"

class QWidget;

namespace orv {

class Context;
class DataDropDown;

// A drop-down list of an act's line column (its parties, a production act's recipes): the list
// with its columns, its rows read anew by `fill` each time it opens, and their order by the
// heading last clicked, ascending, descending the second time. A failure while it opens or
// sorts is reported under the list's name.
class LineDropDown {
public:
    // A column of the list: field, caption word (translated for the window and the list's
    // name), "Standard" number format.
    struct Column {
        const char* field;
        const char* caption;
        bool standard;
    };
    LineDropDown(Context& ctx, QWidget* parent, const QString& windowName, const char* name, const char* listField, std::span<const Column> columns,
                 std::function<void()> fill);
    ~LineDropDown();
    LineDropDown(const LineDropDown&) = delete;
    LineDropDown& operator=(const LineDropDown&) = delete;

    DataDropDown* list() const { return m_list; }
    // The order the rows are to be read in (empty: as they come).
    QString sort() const { return m_sort.trimmed(); }
    // Shows the rows read anew and keeps them.
    void show(RecordsetPtr rows);
    // Shows the approved incoming lines of the batch (none without one), of any rest while
    // `anyRest`, otherwise those with a rest other than 0.
    void showParties(int reestrNumber, bool anyRest);
    void release();
    // A click on the list's heading; 0, the first column, is the order the list comes in (and
    // a load's "no sort saved"). Before the list has rows the order is only kept for its
    // filling.
    void headClick(int column);

private:
    Context& m_ctx;
    DataDropDown* m_list;
    RecordsetPtr m_rows;
    QString m_sort;
};

// A party typed into a line that is not one of its batch's parties (of any rest while
// `anyRest`) is refused with 167 and reads 0.
void checkTypedParty(Context& ctx, Recordset& lines, bool anyRest);

} // namespace orv
