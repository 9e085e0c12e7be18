#pragma once
#include <QList>
#include <QVariant>

#include "commands/window_interfaces.h"
#include "documents/document_windows.h"

namespace orv {

class DataGrid;

// A document list's selection over its grid, in the two forms the program asks for it: the
// commands' (rows known by bookmarks in a variant) and the document routines' (bookmarks as
// numbers). A row's document is its nakl_number, 0 for an empty cell. A window takes both and
// names its grid once; how its documents are read again is its own.
class GridListSelection : public DocumentListSelection {
public:
    QList<QVariant> selectedRows() const override;
    DocumentRow rowAt(const QVariant& bookmark) const override;
    QVariant firstVisibleRow() const override;
    void clearSelection() override;
    void addSelectedRow(const QVariant& bookmark) override;
    void setFirstVisibleRow(const QVariant& bookmark) override;
    void setCurrentRow(const QVariant& bookmark) override;

protected:
    virtual DataGrid& selectionGrid() const = 0;
};

class GridDocumentSelection : public DocumentSelection {
public:
    QList<int> selectedRows() const override;
    int documentAt(int row) const override;
    void setSelectedRows(const QList<int>& rows) override;
    int firstVisibleRow() const override;
    void scrollTo(int firstVisibleRow) override;
    void setCurrentRow(int row) override;

protected:
    virtual DataGrid& selectionGrid() const = 0;
};

} // namespace orv
