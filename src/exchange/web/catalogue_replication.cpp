/*
 * Brings units of measure, goods categories and goods items from a web service into the local
 * tables. UpdateDataFromFranchiseService reads the settings and runs the steps of Replication in
 * that order, as goods items carry the keys of the other two, and stops at the first that fails. A
 * step fetches its answer before it opens its transaction, so the steps already done stay written
 * when a later one fails. The service's time is taken before the steps and stored after the last,
 * so a stopped run asks for the same changes again. A shared flag keeps two runs from overlapping.
 */
#include "exchange/web/catalogue_replication.h"

#include "common/goods/category_tree.h"
#include "common/prices/rounding.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "exchange/codec/json_reader.h"
#include "exchange/codec/md5.h"
#include "exchange/web/web_get.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "maintenance/table_copy.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/secret_params.h"
#include "session/secret_setting.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QUrlQuery>
#include <cmath>
#include <optional>

namespace orv {

namespace {

constexpr auto kTimePattern = "yyyy-MM-dd HH:mm:ss";
// A batch quantity closer to 0 than this rounding counts as none.
constexpr int kRestScale = 1000000000;

// What a request needs. The base has lost its trailing slashes, so a path added to it starts with
// one; the digest goes out as the password.
struct Service {
    QString base;
    QString login;
    QString digest;
    QList<QSslCertificate> certificates;
};

// The service's answer as read: nothing to change, a refusal (already shown), or the entries.
struct Entries {
    bool refused = false;
    // The pointers in `objects` lead into this tree, so it must live as long as they are used.
    JsonParse parse;
    QList<const JsonObject*> objects;
};

// A missing member, a JSON null, a list and an object all give an empty value, which reaches the
// database as Null.
QVariant valueOf(const JsonValue* v)
{
    if (!v)
        return {};
    switch (v->kind()) {
    case JsonValue::Kind::Boolean: return v->toBool();
    case JsonValue::Kind::Number: return v->toNumber();
    case JsonValue::Kind::Text: return v->toText();
    default: return {};
    }
}

// A member that goes into a text column: its text (a number written as it reads), Null kept.
QVariant textOf(const JsonObject& o, const char* member)
{
    const QVariant v = valueOf(o.value(QLatin1String(member)));
    if (v.isNull())
        return v;
    // Up to 15 significant digits and no trailing zeros: 12 reads "12" and 0.5 reads "0.5".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A key: the member's number rounded; 0 when it is missing or not a number.
qint64 wholeOf(const JsonObject& o, const char* member)
{
    const JsonValue* v = o.value(QLatin1String(member));
    if (!v)
        return 0;
    if (v->kind() == JsonValue::Kind::Number)
        return std::llround(v->toNumber());
    // A key may come as text: " 12 " gives 12 and "abc" gives 0. The steps skip an entry whose own
    // key is 0 or less.
    if (v->kind() == JsonValue::Kind::Text) {
        bool ok = false;
        const double d = v->toText().trimmed().toDouble(&ok);
        return ok ? std::llround(d) : 0;
    }
    return 0;
}

// Raises when the member is missing or no object. It is called while the goods step writes, so one
// such entry undoes the whole step and not just itself. The reference leads into the parsed answer
// and is good while that lives.
const JsonObject& memberObject(const JsonObject& o, const char* member)
{
    const JsonValue* v = o.value(QLatin1String(member));
    if (!v || !v->object())
        throw errors::invalidArgument(QStringLiteral("the member %1 of a goods entry is not an object").arg(QLatin1String(member)));
    return *v->object();
}

QUrl addressOf(const Service& s, const QString& path, const QList<QPair<QString, QString>>& query = {})
{
    QUrl url(s.base + path);
    if (!query.isEmpty()) {
        QUrlQuery q;
        // Encoded beforehand, since QUrlQuery would leave a plus sign in a value as it is.
        for (const auto& item : query)
            q.addQueryItem(item.first, QString::fromUtf8(QUrl::toPercentEncoding(item.second)));
        url.setQuery(q);
    }
    return url;
}

std::optional<QString> get(Context& ctx, const Service& s, const QUrl& url)
{
    WebGetRequest r;
    r.url = url;
    r.login = s.login;
    r.password = s.digest;
    r.extraCaCertificates = s.certificates;
    return HttpGetValueZip(ctx, r);
}

// Reads the answer of one step; nothing when the request failed (shown already).
std::optional<Entries> entriesOf(Context& ctx, const Service& s, const QUrl& url)
{
    const std::optional<QString> body = get(ctx, s, url);
    if (!body)
        return std::nullopt;
    Entries e;
    e.parse = JSON::Parse(*body);
    // An answer in which the parser finds no value counts as nothing to change: the step goes on
    // with no entries and succeeds.
    if (!e.parse.root)
        return e;
    const JsonList* list = e.parse.root->list();
    // A value that is not a list is taken as the service's refusal and shown with its text;
    // `refused` then ends the step without a second report.
    if (!list) {
        ShowMessage(ctx, Msg::WebServiceRefused, {shownUrl(url), *body});
        e.refused = true;
        return e;
    }
    for (int i = 1; i <= list->count(); ++i) {
        const JsonObject* o = list->item(i)->object();
        // Raised before the step's transaction begins, so a malformed list writes nothing.
        if (!o)
            throw errors::invalidArgument(QStringLiteral("entry %1 of the answer is not an object").arg(i));
        e.objects << o;
    }
    return e;
}

// Adds a row under the key the service gave it; the server's numbering then goes on past it.
void insertWithKey(Connection& c, const QString& table, const QStringList& columns, const QVariantList& values)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // PostgreSQL refuses a given value for a column that is always generated as identity unless
    // the insert says it overrides. The table and column names go into the text as they stand, so
    // they must be constants of the code; the values are bound.
    c.execute(QStringLiteral("insert into %1 (%2)%3 values (%4)")
                  .arg(table, columns.join(QStringLiteral(", ")), c.isPostgres() ? QStringLiteral(" overriding system value") : QString(),
                       marks.join(QStringLiteral(", "))),
              values);
}

bool exists(Connection& c, const QString& sql, const QVariantList& params)
{
    Cursor q = c.query(sql, params);
    return q.next();
}

std::optional<int> firstNumber(Connection& c, const QString& sql, const QVariantList& params)
{
    Cursor q = c.query(sql, params);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

// One run against the service. It keeps references to the context and its main connection, which
// must outlive it, and its own copy of the service's data. units and categories come before goods,
// because a goods item is written with the keys of both.
class Replication {
public:
    Replication(Context& ctx, Service service) : m_ctx(ctx), m_c(ctx.mainConnection()), m_s(std::move(service)) {}

    QDateTime serviceTime();
    bool units();
    bool categories();
    bool goods(const QDateTime& since, ReplicationMode mode);

private:
    // Runs a step: the request first, so that no transaction waits on the network, then the
    // writes in one transaction. A failure is reported under the step's name.
    template <class Write>
    bool step(const char* name, const QUrl& url, Write&& write)
    {
        try {
            const std::optional<Entries> e = entriesOf(m_ctx, m_s, url);
            // The failure or refusal has been shown by now, so the step ends without reporting it
            // again.
            if (!e || e->refused)
                return false;
            Transaction t(m_c);
            // When the writing raises, the commit is not reached and the failure is reported
            // below. The entries belong to `e`, which lives until the writing is done.
            write(e->objects);
            t.commit();
            return true;
        } catch (const std::exception& e) {
            ReportError(m_ctx, QLatin1String(name), -1, e);
            return false;
        }
    }

    std::optional<int> byFranchiseId(qint64 id);
    int newGoodsItem(const QVariant& name);
    void writeFields(int tovar, const JsonObject& goods, const JsonObject& category, const JsonObject& unit);
    int matchByBarcode(const JsonObject& goods, const JsonObject& category, const JsonObject& unit);
    bool deleteNotInUse(int tovar, int heir);
    void takeByTimeOrName(const JsonObject& goods, const JsonObject& category, const JsonObject& unit);

    Context& m_ctx;
    Connection& m_c;
    Service m_s;
};

// Without a readable time the run still goes on, with the zero date. Stored at the end of the run,
// that date makes the next one ask for changes from far back, so goods are read again rather than
// missed.
QDateTime Replication::serviceTime()
{
    const std::optional<QString> body = get(m_ctx, m_s, addressOf(m_s, QStringLiteral("/api/v3/Customers/GetUtcTime")));
    if (!body)
        return serialToDate(0);
    const QDateTime t = readServiceTime(*body);
    if (!t.isValid()) {
        ShowMessage(m_ctx, Msg::ServiceTimeUnreadable, {body->trimmed().left(200)});
        return serialToDate(0);
    }
    return t;
}

bool Replication::units()
{
    return step("UpdateUnitsOfMeasures", addressOf(m_s, QStringLiteral("/api/v3/Goods/GetUoms")), [&](const QList<const JsonObject*>& objects) {
        bool added = false;
        for (const JsonObject* o : objects) {
            const qint64 id = wholeOf(*o, "UOMId");
            if (id <= 0)
                continue;
            const QVariant name = textOf(*o, "UOMName");
            // Units are matched by the service's key, which is also the local key: a unit that
            // already has this number takes the service's name, whatever it was called before.
            if (exists(m_c, QStringLiteral("select 1 from izmer where izmer_number = ?"), {id})) {
                m_c.execute(QStringLiteral("update izmer set izmer_name = ? where izmer_number = ?"), {name, id});
            } else {
                insertWithKey(m_c, QStringLiteral("izmer"), {QStringLiteral("izmer_number"), QStringLiteral("izmer_name")}, {id, name});
                added = true;
            }
        }
        // A key given by hand does not move PostgreSQL's own numbering, so it is reset once after
        // the loop, inside the step's transaction. Otherwise a unit added later could be given a
        // number already taken.
        if (added && m_c.isPostgres())
            resetIdentityNumbering(m_c, QStringLiteral("izmer"));
    });
}

bool Replication::categories()
{
    return step("UpdateGoodsCategories", addressOf(m_s, QStringLiteral("/api/v3/Goods/GetCategories")), [&](const QList<const JsonObject*>& objects) {
        bool added = false;
        for (const JsonObject* o : objects) {
            const qint64 id = wholeOf(*o, "GoodsCategoryId");
            if (id <= 0)
                continue;
            // A category without a parent gets 0 here.
            const qint64 parent = wholeOf(*o, "TopGoodsCategoryId");
            const QVariant name = textOf(*o, "GoodsCategoryName");
            const QVariant path = textOf(*o, "GoodsCategoryFullPath");
            if (exists(m_c, QStringLiteral("select 1 from kat where kat_number = ?"), {id})) {
                // A missing group is written as empty text, not as Null.
                const QVariant macro = NzValue(textOf(*o, "MacroGroupId"), QString());
                const QVariant points = valueOf(o->value(QStringLiteral("PointsGeneratePercent")));
                // The coalesce keeps the stored percentage when the service sends none or one that
                // is not a number. The empty value passed then is still typed as a double, so the
                // database knows the parameter's type.
                m_c.execute(QStringLiteral("update kat set kat_name = ?, top_kat = ?, ext_kat_name = ?, MacroGroupId = ?, "
                                           "PointsGeneratePercent = coalesce(?, PointsGeneratePercent) where kat_number = ?"),
                            {name, parent, path, macro, points.typeId() == QMetaType::Double ? points : QVariant(QMetaType(QMetaType::Double)), id});
            } else {
                insertWithKey(m_c, QStringLiteral("kat"),
                              {QStringLiteral("kat_number"), QStringLiteral("kat_name"), QStringLiteral("top_kat"), QStringLiteral("ext_kat_name")},
                              {id, name, parent, path});
                added = true;
            }
            WriteExtKatName(m_ctx, int(parent));
        }
        // As for the units: keys were given by hand, so the numbering has to catch up.
        if (added && m_c.isPostgres())
            resetIdentityNumbering(m_c, QStringLiteral("kat"));
    });
}

std::optional<int> Replication::byFranchiseId(qint64 id)
{
    // Several rows may carry the same key; taking the lowest number makes the choice the same on
    // every run.
    return firstNumber(m_c, QStringLiteral("select tovar_number from tovar where franch_top_id = ? order by tovar_number limit 1"), {id});
}

int Replication::newGoodsItem(const QVariant& name)
{
    QVariantList key;
    // The row starts with its name and two fixed values; writeFields, called next by
    // takeByTimeOrName, fills in the rest.
    m_c.executeReturning(QStringLiteral("insert into tovar (tovar_name, discount_limitation, tovar_type) values (?, 1, 0) returning tovar_number"),
                         {name}, &key);
    // Without the number the other fields could not be written, so this ends the goods step.
    if (key.isEmpty())
        throw errors::unspecified(QStringLiteral("the new goods item got no number"));
    return key.first().toInt();
}

// Writes the service's data over the item, including Null for a text the service leaves out. It
// also stores the service's key, by which byFranchiseId finds the item on the next run, so it has
// to run for an item found by name or barcode too.
void Replication::writeFields(int tovar, const JsonObject& goods, const JsonObject& category, const JsonObject& unit)
{
    m_c.execute(QStringLiteral("update tovar set franch_top_id = ?, tovar_name = ?, kat_number = ?, izmer_number = ?, comment = ?, "
                               "AnalyticCode = ? where tovar_number = ?"),
                {wholeOf(goods, "GoodsItemId"), textOf(goods, "GoodsItemName"), wholeOf(category, "GoodsCategoryId"), wholeOf(unit, "UOMId"),
                 textOf(goods, "Comment"), textOf(goods, "AnalyticCode"), tovar});
    const QString barcode = NzValue(textOf(goods, "Barcode"), QString()).toString();
    if (barcode.isEmpty())
        return;
    // A barcode some goods item has already stays where it is.
    if (!exists(m_c, QStringLiteral("select 1 from tovar_code where tovar_bar_code = ?"), {barcode}))
        m_c.execute(QStringLiteral("insert into tovar_code (tovar_number, tovar_bar_code) values (?, ?)"), {tovar, barcode});
}

void Replication::takeByTimeOrName(const JsonObject& goods, const JsonObject& category, const JsonObject& unit)
{
    // The key is tried before the name, so a renamed item is not doubled: item 57 with key 900,
    // called "Tea" here and "Green tea" in the answer, is found by 900 and renamed. The name finds
    // an item that does not carry the key yet.
    std::optional<int> row = byFranchiseId(wholeOf(goods, "GoodsItemId"));
    const QVariant name = textOf(goods, "GoodsItemName");
    // A comparison with Null matches no row, so an entry without a name goes from the key straight
    // to a new item.
    if (!row && !name.isNull())
        row = firstNumber(m_c, QStringLiteral("select tovar_number from tovar where tovar_name = ? order by tovar_number limit 1"), {name});
    writeFields(row ? *row : newGoodsItem(name), goods, category, unit);
}

// Removes the item when nothing uses it and passes its barcodes to the heir. A document line, a
// batch with a quantity or a batch named in jrn keeps it. All these tests come before the first
// delete, so false means that nothing was changed.
bool Replication::deleteNotInUse(int tovar, int heir)
{
    const QVariantList key{tovar};
    if (exists(m_c, QStringLiteral("select 1 from list where tovar_number = ? limit 1"), key))
        return false;
    Cursor batches = m_c.query(QStringLiteral("select kol, case when exists (select 1 from jrn where jrn.reestr_number = reestr.reestr_number "
                                              "or jrn.reestr2_number = reestr.reestr_number) then 1 else 0 end from reestr where tovar_number = ?"),
                               key);
    while (batches.next()) {
        // Either reason is enough to keep the item: a quantity that does not round to 0, below 0
        // included, or an entry in jrn for an empty batch.
        if (corr_op(m_ctx, NzValue(batches.value(0), 0).toDouble(), kRestScale) != 0 || batches.value(1).toInt() != 0)
            return false;
    }
    // The recipe lines go first, as they are found through the recipes deleted next. The goods row
    // goes last, after everything here that carries its number.
    m_c.execute(QStringLiteral("delete from recipe_list where recipe_number in (select recipe_number from recipe where tovar_number = ?)"), key);
    m_c.execute(QStringLiteral("delete from recipe where tovar_number = ?"), key);
    m_c.execute(QStringLiteral("delete from reestr where tovar_number = ?"), key);
    // The barcodes of the removed item go to the item that replaces it, so none is left pointing nowhere.
    m_c.execute(QStringLiteral("update tovar_code set tovar_number = ? where tovar_number = ?"), {heir, tovar});
    m_c.execute(QStringLiteral("delete from tovar where tovar_number = ?"), key);
    return true;
}

// Gives the number of the item it wrote, or 0 when the entry has no barcode or no item here has
// it; goods then falls back to the key and the name.
int Replication::matchByBarcode(const JsonObject& goods, const JsonObject& category, const JsonObject& unit)
{
    const QString barcode = NzValue(textOf(goods, "Barcode"), QString()).toString();
    if (barcode.trimmed().isEmpty())
        return 0;
    // The join passes over a barcode whose goods item is gone. Of several rows with the same
    // barcode the one with the lowest number counts.
    Cursor code = m_c.query(QStringLiteral("select tovar_code.tovar_code_number, tovar_code.tovar_number from tovar_code inner join tovar "
                                           "on tovar.tovar_number = tovar_code.tovar_number where tovar_code.tovar_bar_code = ? "
                                           "order by tovar_code.tovar_code_number limit 1"),
                            {barcode});
    if (!code.next())
        return 0;
    const int codeRow = code.value(0).toInt();
    const int owner = code.value(1).toInt();
    const std::optional<int> holder = byFranchiseId(wholeOf(goods, "GoodsItemId"));
    // No item carries the service's key yet, or the owner of the barcode does: there is nothing to
    // merge and the owner is updated.
    if (!holder || *holder == owner) {
        writeFields(owner, goods, category, unit);
        return owner;
    }
    // The merge is all or nothing: a savepoint inside the step.
    Transaction merge(m_c);
    // Two items stand for one here. Say the barcode is on item 12 and the service's key on item
    // 40: if 40 is not in use, it is deleted, its barcodes go to 12 and 12 is kept. If 40 is in
    // use, this barcode moves to 40, which is kept, and 12 stays without it.
    int kept = owner;
    if (!deleteNotInUse(*holder, owner)) {
        m_c.execute(QStringLiteral("update tovar_code set tovar_number = ? where tovar_code_number = ?"), {*holder, codeRow});
        kept = *holder;
    }
    // Written after the merge, so that the key and the fields land on the item that was kept.
    writeFields(kept, goods, category, unit);
    merge.commit();
    return kept;
}

bool Replication::goods(const QDateTime& since, ReplicationMode mode)
{
    const bool byBarcodes = mode == ReplicationMode::ByBarcodes;
    // The time goes out in the pattern in which readServiceTime reads it.
    const QString time = since.toString(QLatin1String(kTimePattern));
    const QUrl url = byBarcodes ? addressOf(m_s, QStringLiteral("/GoodsRows/GetListForReplication"),
                                            {{QStringLiteral("PrevReplicationTime"), time},
                                             {QStringLiteral("UserName"), m_s.login},
                                             {QStringLiteral("Password"), m_s.digest},
                                             {QStringLiteral("Culture"), QStringLiteral("ru")}})
                                : addressOf(m_s, QStringLiteral("/api/v3/Goods/GetList"),
                                            {{QStringLiteral("goodsCategoryId"), QStringLiteral("0")}, {QStringLiteral("fromTime"), time}});
    return step(byBarcodes ? "UpdateFranchiseGoodsByBarcodes" : "UpdateFranchiseGoods", url, [&](const QList<const JsonObject*>& objects) {
        for (const JsonObject* o : objects) {
            if (wholeOf(*o, "GoodsItemId") <= 0)
                continue;
            // Both members are read before any write for this entry; an entry without one of them
            // raises and undoes the step.
            const JsonObject& category = memberObject(*o, "GoodsCategory");
            const JsonObject& unit = memberObject(*o, "UOM");
            // An entry matched by its barcode is done. The others, and all entries in the other
            // mode, are found by key or name or added.
            if (byBarcodes && matchByBarcode(*o, category, unit) > 0)
                continue;
            takeByTimeOrName(*o, category, unit);
        }
    });
}

} // namespace

QDateTime readServiceTime(const QString& answer)
{
    // The answer is a quoted time: from "2024-05-01T10:20:30.5Z" in quotes, the opening quote is
    // dropped and 19 characters are taken, up to the seconds. With the T made a blank, they fit
    // the pattern. Fraction and zone are cut off, so the figures are the service's own clock, not
    // converted. Any other form gives an invalid time, which serviceTime tests for.
    QString text = answer.trimmed().mid(1, 19);
    text.replace(QLatin1Char('T'), QLatin1Char(' '), Qt::CaseInsensitive);
    QDateTime t = QDateTime::fromString(text, QLatin1String(kTimePattern));
    return t;
}

namespace {
// The windows keep running while a request waits, so a second start could come in the middle
// of a run: it is not begun.
bool g_running = false;

// Holds the flag for the length of a run and gives it back on every way out, a raise included. The
// flag is a plain bool, so runs must be started from one thread.
struct RunGuard {
    // Set before the constructor's body raises the flag, so it tells whether the flag was free. A
    // guard that did not take the flag leaves it alone, and a refused second start cannot end the
    // first run's hold.
    bool taken = !g_running;
    RunGuard()
    {
        if (taken)
            g_running = true;
    }
    ~RunGuard()
    {
        if (taken)
            g_running = false;
    }
    // A copy would release the flag a second time, perhaps during a later run.
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};
} // namespace

ReplicationOutcome UpdateDataFromFranchiseService(Context& ctx, ReplicationMode mode)
{
    const RunGuard guard;
    if (!guard.taken)
        return ReplicationOutcome::Running;
    // Filled in by the function below; it stays empty when that raises, and the result is then
    // Stopped.
    std::optional<ReplicationOutcome> outcome;
    // In the order of the steps, as `failed` is the index here, and under the names the steps
    // report.
    const QString stepNames[] = {QStringLiteral("UpdateUnitsOfMeasures"), QStringLiteral("UpdateGoodsCategories"),
                                 mode == ReplicationMode::ByBarcodes ? QStringLiteral("UpdateFranchiseGoodsByBarcodes")
                                                                     : QStringLiteral("UpdateFranchiseGoods")};
    const bool ran = guarded(ctx, QStringLiteral("UpdateDataFromFranchiseService"), [&] {
        if (!setting::read(ctx, setting::UseFranchiseService)) {
            outcome = ReplicationOutcome::Off;
            return;
        }
        Service s;
        s.base = setting::read(ctx, setting::FranchiseServiceAddress).trimmed();
        while (s.base.endsWith(QLatin1Char('/')))
            s.base.chop(1);
        s.login = setting::read(ctx, setting::FranchiseServiceLogin);
        s.digest = setting::secret(ctx, setting::FranchiseServicePassword, MD5().MakeMD5(QString()));
        s.certificates = certificatesFromFile(setting::read(ctx, setting::FranchiseServiceCertificate));
        QDateTime last = variantToDate(setting::value(ctx, setting::LastFranchiseSynchro));
        // With no usable time stored, changes are asked for since 1980.
        if (!last.isValid())
            last = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
        Replication r(ctx, s);
        // Read before the steps: a change made at the service while they run is later than this
        // time and comes with the next run.
        const QDateTime now = r.serviceTime();
        int failed = -1;
        // The chain ends at the first failure, so goods are not asked for when the units or
        // categories they refer to could not be written.
        if (!r.units())
            failed = 0;
        else if (!r.categories())
            failed = 1;
        else if (!r.goods(last, mode))
            failed = 2;
        if (failed >= 0) {
            ShowMessage(ctx, Msg::ReplicationStopped, {stepNames[failed]});
            outcome = ReplicationOutcome::Stopped;
            return;
        }
        // Reached when all steps have succeeded. Stored any earlier, it would make the next run
        // pass over the changes a failed step had not taken.
        setting::write(ctx, setting::LastFranchiseSynchro, now);
        outcome = ReplicationOutcome::Completed;
    });
    return ran && outcome ? *outcome : ReplicationOutcome::Stopped;
}

void MakeFullReplication(Context& ctx, ReplicationMode mode)
{
    // Tested before the time is set back, so a call during a run leaves the stored time alone. The
    // flag is not taken here, since UpdateDataFromFranchiseService takes it itself and would
    // otherwise refuse to run.
    if (g_running)
        return;
    const QString procedure = mode == ReplicationMode::ByBarcodes ? QStringLiteral("btnMakeFullReplicationByBarcodes_Click")
                                                                   : QStringLiteral("btnMakeFullReplication_Click");
    guarded(ctx, procedure, [&] {
        // The time goes back at once, whether the service is in use or not; the run (nothing
        // while the service is off) tells only of its own failures.
        setting::write(ctx, setting::LastFranchiseSynchro, serialToDate(0));
        UpdateDataFromFranchiseService(ctx, mode);
    });
}

} // namespace orv
