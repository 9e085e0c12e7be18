#pragma once
#include <QString>
#include <functional>
#include <span>

#include "db/recordset.h"

class QWidget;

namespace orv {

class Context;
class DataDropDown;

// Which parties of its batch a line is offered: of any rest, of a rest other than 0, or only
// those that still hold goods.
enum class PartyRests { Any, NotZero, Holding };

// A drop-down list of an act's line column (its parties, a production act's recipes): the list
// with its columns, its rows read anew by `fill` each time it opens, and their order by the
// heading last clicked, ascending, descending the second time. A failure while it opens or
// sorts is reported under the list's name.
class LineDropDown {
public:
    // Whether a click on the first heading sorts too (the act's party list), or leaves the
    // order the rows come in (the production act's lists).
    enum class FirstColumn { Sorts, KeepsOrder };

    // A column of the list: field, caption word (translated for the window and the list's
    // name), "Standard" number format.
    struct Column {
        const char* field;
        const char* caption;
        bool standard;
    };
    LineDropDown(Context& ctx, QWidget* parent, const QString& windowName, const char* name, const char* listField, std::span<const Column> columns,
                 std::function<void()> fill, FirstColumn first = FirstColumn::KeepsOrder);
    ~LineDropDown();
    LineDropDown(const LineDropDown&) = delete;
    LineDropDown& operator=(const LineDropDown&) = delete;

    DataDropDown* list() const { return m_list; }
    // The order the rows are to be read in (empty: as they come).
    QString sort() const { return m_sort.trimmed(); }
    // Shows the rows read anew and keeps them.
    void show(RecordsetPtr rows);
    // Shows the approved incoming lines of the batch (none without one) of the rests asked for.
    void showParties(int reestrNumber, PartyRests rests);
    void release();
    // A click on the list's heading. Before the list has rows the order is only kept for its
    // filling.
    void headClick(int column);
    // The order a document's load starts the list in: ascending by the column (what the
    // workstation keeps for the list), whatever the last document's list was sorted by; a
    // column that sorts nothing leaves the rows as they come.
    void presetSort(int column);

private:
    // The field of a heading that sorts, empty for one that does not.
    QString sortField(int column) const;

    Context& m_ctx;
    DataDropDown* m_list;
    RecordsetPtr m_rows;
    QString m_sort;
    FirstColumn m_first;
};

// A party typed into a line that is not one of its batch's parties of the rests offered is
// refused with 167 and reads 0.
void checkTypedParty(Context& ctx, Recordset& lines, PartyRests rests);

} // namespace orv
