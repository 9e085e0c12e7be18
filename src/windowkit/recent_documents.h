#pragma once
#include "platform/ribbon/command_ids.h"

#include <QList>
#include <QString>

namespace orv {

class Context;
class WindowRegistry;

// One entry of the application menu's recent-documents list.
struct RecentDocumentEntry {
    CommandId commandId{};  // the command that opens it: the first of the range for the newest
    int naklNumber = 0;
    QString caption;    // the document's kind, number and date
};

// The documents the user opened last in their editors, newest first, at most eight. The list is
// kept per user in the workstation's parameters ("RecentDocuments<user number>"), so it outlives
// the run; it is read again when another user logs in. A document is recorded whenever one of
// the six document editors is shown on it (opened, made new, made from another or reached from
// the list itself); recording it again moves it to the top.
class RecentDocuments {
public:
    static constexpr int Capacity = 8;
    static constexpr CommandId FirstCommand = Cmd::FirstRecentDocument;
    static constexpr CommandId LastCommand = Cmd::LastRecentDocument;
    static_assert(LastCommand - FirstCommand + 1 == Capacity);

    explicit RecentDocuments(Context& ctx) : m_ctx(ctx) {}

    // Puts the document at the top of the list; 0 or less is passed over. Raises when the
    // workstation's parameters cannot be written.
    void DocHistoryAdd(int naklNumber);
    // The document of entry `slot` (from 1), 0 for an empty entry.
    int documentAt(int slot);
    QList<int> documents();
    // The entries as the menu shows them. Documents no longer in the database are dropped from
    // the list here. Raises when the database cannot be read.
    QList<RecentDocumentEntry> entries();
    // Records the document an editor shows each time the registry shows one.
    void watch(WindowRegistry& windows);

private:
    void load();
    void store();

    Context& m_ctx;
    int m_loadedFor = -1;
    QList<int> m_documents;
};

} // namespace orv
