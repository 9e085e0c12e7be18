/*
 * Keeps the active user's recent documents in memory and in a workstation setting, and turns them
 * into menu entries. Methods that use the list call load() first, which rereads the setting only
 * when the active user has changed; store() then writes under that same user. Numbers come in
 * through watch(): the registry names a shown window, and a document editor's number goes to
 * DocHistoryAdd(). They go out through entries(), which drops those the database no longer has.
 */
#include "windowkit/recent_documents.h"

#include "windowkit/command_window_members.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringList>

namespace orv {

namespace {

const QChar kSeparator = QLatin1Char(';');
const QString kMainWindow = QStringLiteral("orv");

// The windows that edit one document each: showing one records its document.
bool isDocumentEditor(const QString& name)
{
    // Case is ignored because the registry matches names that way and passes listeners the
    // spelling its caller used.
    for (const QString& editor : {DocWindows::IncomingWaybill, DocWindows::OutgoingWaybill, DocWindows::Act, DocWindows::ProductionAct,
                                  DocWindows::CashOrder, DocWindows::Order})
        if (editor.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void RecentDocuments::load()
{
    const int user = m_ctx.activeUser();
    if (user == m_loadedFor)
        return;
    m_documents.clear();
    const QString stored = setting::read(m_ctx, setting::RecentDocuments(user));
    // Text that is not a number converts to 0 and is dropped, as are negatives, repeats and
    // anything past Capacity: "12;abc;12;-3;7;" loads as 12, 7.
    for (const QString& part : stored.split(kSeparator, Qt::SkipEmptyParts)) {
        const int number = part.trimmed().toInt();
        if (number > 0 && !m_documents.contains(number) && m_documents.size() < Capacity)
            m_documents.append(number);
    }
    m_loadedFor = user;
}

void RecentDocuments::store()
{
    QStringList parts;
    for (int number : m_documents)
        parts << QString::number(number);
    // Kept as text: the separator keeps a single number from being read back as one.
    setting::write(m_ctx, setting::RecentDocuments(m_loadedFor), parts.join(kSeparator) + kSeparator);
}

void RecentDocuments::DocHistoryAdd(int naklNumber)
{
    if (naklNumber <= 0)
        return;
    load();
    if (!m_documents.isEmpty() && m_documents.first() == naklNumber)
        return;
    // Removing before prepending moves a known document up without doubling it: 5, 9, 4 with 9
    // added becomes 9, 5, 4, stored as "9;5;4;".
    m_documents.removeAll(naklNumber);
    m_documents.prepend(naklNumber);
    while (m_documents.size() > Capacity)
        m_documents.removeLast();
    store();
}

int RecentDocuments::documentAt(int slot)
{
    load();
    return slot >= 1 && slot <= m_documents.size() ? m_documents.at(slot - 1) : 0;
}

QList<int> RecentDocuments::documents()
{
    load();
    return m_documents;
}

QList<RecentDocumentEntry> RecentDocuments::entries()
{
    load();
    if (m_documents.isEmpty() || !m_ctx.hasMainConnection())
        return {};
    QStringList marks;
    QVariantList params;
    for (int number : m_documents) {
        marks << QStringLiteral("?");
        params << number;
    }
    RecordsetPtr rs = lookup::open(
        m_ctx, QStringLiteral("select nakl_number, nakl_type, doc_number, date_nakl from nakl where nakl_number in (%1)").arg(marks.join(QLatin1Char(','))),
        params);
    struct Found {
        int type;
        QString number;
        QDate date;
    };
    QHash<int, Found> found;
    // The query sets no row order, so rows are keyed by number here and the entries are built
    // later in the order of m_documents.
    for (; !rs->eof(); rs->moveNext())
        found.insert(rs->value(QStringLiteral("nakl_number")).toInt(),
                     {rs->value(QStringLiteral("nakl_type")).toInt(), rs->value(QStringLiteral("doc_number")).toString().trimmed(),
                      rs->value(QStringLiteral("date_nakl")).toDateTime().date()});
    const int before = int(m_documents.size());
    m_documents.removeIf([&found](int number) { return !found.contains(number); });
    if (m_documents.size() != before)
        store();
    QList<RecentDocumentEntry> list;
    for (int i = 0; i < m_documents.size(); ++i) {
        const Found& doc = found.value(m_documents.at(i));
        const QString kind = TranslateWord(m_ctx, TypeDocumentName(doc.type), kMainWindow, QString());
        const QString number = doc.number.isEmpty() ? QString::number(m_documents.at(i)) : doc.number;
        // The two-argument arg() fills %2 and %3 in one pass, so a percent mark inside the
        // translated kind is not taken for a placeholder.
        QString caption = QStringLiteral("%1  %2 %3").arg(i + 1).arg(kind, number);
        if (doc.date.isValid())
            caption += QLatin1Char(' ') + m_ctx.systemLocale().toString(doc.date, QLocale::ShortFormat);
        // Since i stays below Capacity, the ids stay between FirstCommand and LastCommand; entry i
        // answers to slot i + 1 of documentAt().
        list.append({CommandId(FirstCommand + i), m_documents.at(i), caption});
    }
    return list;
}

void RecentDocuments::watch(WindowRegistry& windows)
{
    // The registry keeps this listener and offers no call to remove it, so this object must live
    // as long as windows are shown through that registry.
    windows.onShown([this, &windows](const QString& name) {
        if (!isDocumentEditor(name))
            return;
        if (auto* editor = MenuCompiler::loadedAs<ShowsDocument>(windows, name))
            DocHistoryAdd(editor->headerNaklNumber());
    });
}

} // namespace orv
