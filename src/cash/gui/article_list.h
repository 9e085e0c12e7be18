#pragma once
#include "catalog/gui/in_grid_list.h"
#include "db/recordset.h"

namespace orv {

class DataDropDown;

// The income and expense articles "articl_list", an in-grid list over articl: the name typed in
// place, "Active" or "Passive" picked from a list, "closed" ticked; new articles typed into the
// bottom line. An article whose name is typed before a choice is made is "Active". Delete (the
// key in the grid, or the command) removes the selected articles after a question, stopping at
// the first article a document names.
class ArticleList : public InGridList {
    Q_OBJECT
public:
    static const QString kName;

    explicit ArticleList(Context& ctx, QWidget* parent = nullptr);

    void DeleteRow();
    DataDropDown* kindList() const { return m_kindDrop; }

private:
    void nameEntered();

    DataDropDown* m_kindDrop = nullptr;
    RecordsetPtr m_kinds;
};

} // namespace orv
