#pragma once
#include "documents/document_windows.h"

namespace orv {

class DataGrid;

// A document list's selection over its grid: rows are the grid's bookmarks, in the order they
// were selected; a row's document is its nakl_number, 0 for an empty cell. A window names its
// grid once; how its documents are read again (requery) is its own.
class GridDocumentSelection : public DocumentSelection {
public:
    ChosenDocuments chosenDocuments() const override;
    void restoreChoice(const ChosenDocuments& chosen) override;

protected:
    virtual DataGrid& selectionGrid() const = 0;
};

} // namespace orv
