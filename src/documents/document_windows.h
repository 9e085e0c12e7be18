#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "workstation/window_names.h"

namespace orv {

// The documents chosen in a document list (the document journal, the settlements window),
// taken when a command is issued on it: the command acts on these, in the order the user chose
// them, whatever the list shows meanwhile.
struct ChosenDocuments {
    QList<int> documents;     // nakl_number of each chosen row; 0 for an empty cell
    QList<QVariant> rows;     // the chosen rows, as the list knows them, in the same order
    QVariant firstVisibleRow; // the row at the top of the list
    bool isEmpty() const { return documents.isEmpty(); }
};

// The one selection interface of a document list.
class DocumentSelection {
public:
    virtual ~DocumentSelection() = default;
    virtual ChosenDocuments chosenDocuments() const = 0;
    // Shows the list as it was when `chosen` was taken: the same rows chosen, not scrolled, the
    // first chosen row current.
    virtual void restoreChoice(const ChosenDocuments& chosen) = 0;
    // Reloads the list's documents (the journal's requery, the settlements window's activation
    // step).
    virtual void requery() = 0;
};

// The document journal's filter as the creators widen it: a flag per group of document types
// (receipt, issue, TransferI, Revaluation, ActCorrect, CashR, Prod, Order, PurchOrder,
// TransferQ_I) and the end of its period; both take effect at its next requery.
class DocumentJournalFilter {
public:
    virtual ~DocumentJournalFilter() = default;
    virtual bool filterFlag(const QString& flag) const = 0;
    virtual void setFilterFlag(const QString& flag, bool on) = 0;
    virtual QDate endDate() const = 0;
    virtual void setEndDate(const QDate& date) = 0;
};

// What the document commands ask of the program's windows. The windows implement it; a window
// that is not built yet is simply never loaded or active.
class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;
    // The design name of the main window's active child window; "" when there is none.
    virtual QString activeWindowName() const = 0;
    // The document the active window shows (its own, or the journal's current row): the one its
    // commands act on; 0 when it shows none.
    virtual int activeDocument() const = 0;
    virtual bool isLoaded(const QString& name) const = 0;
    // Unloads the window when it is loaded (its own unload step runs).
    virtual void unload(const QString& name) = 0;
    // The active window's journal filter when the active window is the document journal.
    virtual DocumentJournalFilter* activeJournalFilter() = 0;
    // The active window's document grid when it is the journal or the settlements window.
    virtual DocumentSelection* activeSelection() = 0;
    // The client the active window shows (a settlement card keeps its own for its life); 0 when
    // it shows none.
    virtual int activeWindowClient() const { return 0; }
    // Rereads the document the window shows.
    virtual void refresh(const QString& name) = 0;
    // The document's lines changed outside the window: a waybill window rereads its lines and
    // writes the totals into its header; any other window rereads its document.
    virtual void linesChanged(const QString& name) { refresh(name); }
};

// The windows of a program run without any: nothing is loaded or active.
class NoDocumentWindows : public DocumentWindows {
public:
    QString activeWindowName() const override { return {}; }
    int activeDocument() const override { return 0; }
    bool isLoaded(const QString&) const override { return false; }
    void unload(const QString&) override {}
    DocumentJournalFilter* activeJournalFilter() override { return nullptr; }
    DocumentSelection* activeSelection() override { return nullptr; }
    void refresh(const QString&) override {}
};

} // namespace orv
