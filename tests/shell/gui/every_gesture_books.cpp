/*
 * Fills a main database with a fixed set of sample books and checks them before they are used.
 * buildBooks creates the schema, opens a workstation on the same connection string and hands its
 * context to Books, whose build() does the rest in one pass. Reference rows go in first as plain
 * inserts, because later rows carry their numbers. Documents follow and are approved through the
 * posting code, not by setting a flag. Numbers that several methods need are kept in members
 * filled along the way, so the order inside build() matters. A refused approval or a broken
 * invariant ends the work with an exception.
 */
#include "shell/gui/every_gesture_books.h"

#include "db/connection.h"
#include "posting/entry/document_posting.h"
#include "posting/posting_load_mix.h"
#include "schema/default_main_database.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"
#include "support/posting_invariants.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QVariantMap>

#include <stdexcept>

namespace orv::test::gesture {

namespace {

// Keeps only a reference to the context, which must outlive it. goods() reads m_unit and
// m_category, and extraDocument() reads m_store, m_article and m_bread. These are 0 until build()
// sets them, so the helpers depend on its order.
class Books {
public:
    explicit Books(Context& ctx) : m_ctx(ctx) {}

    int insert(const QString& table, const QString& key, const QVariantMap& values)
    {
        // QVariantMap iterates in key order and the three lists grow in the same pass, so the n-th
        // column, mark and parameter belong together. Two entries give two columns and "?,?". The
        // map must not be empty, or the statement would name no columns.
        QStringList columns;
        QStringList marks;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << sqlIdentifier(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        QVariantList out;
        db().executeReturning(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                  .arg(sqlIdentifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), key),
                              params, &out);
        // The new row's key is the single returned column. An empty result would read as 0,
        // because value() past the end gives an invalid QVariant.
        return out.value(0).toInt();
    }
    int point(const QString& name, int post, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("name_point"), name}, {QStringLiteral("post"), post}};
        // Entries in more replace defaults of the same name, so a caller can override columns as
        // well as add them.
        v.insert(more);
        return insert(QStringLiteral("point"), QStringLiteral("point_number"), v);
    }
    int goods(const QString& name, double price, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("tovar_name"), name}, {QStringLiteral("cena_rozn_sprav"), price}, {QStringLiteral("izmer_number"), m_unit},
                      {QStringLiteral("kat_number"), m_category}};
        v.insert(more);
        return insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"), v);
    }
    Connection& db() { return m_ctx.mainConnection(); }

    void build();

private:
    // A document the posting mix has no kind for, with a line of bread where it takes lines.
    int extraDocument(DocType type, int partner, bool incoming, bool withLine, const QVariantMap& more = {})
    {
        const QDateTime today(m_ctx.now().date(), QTime(10, 0));
        // utv starts at 0, so the document stays open until approve() posts it. The counter is
        // raised before use: the first document is X-1, the next X-2.
        QVariantMap v{{QStringLiteral("nakl_type"), code(type)}, {QStringLiteral("doc_number"), QStringLiteral("X-%1").arg(++m_extra)},
                      {QStringLiteral("point1_number"), m_store}, {QStringLiteral("point2_number"), partner},
                      {QStringLiteral("articl_number"), m_article}, {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today},
                      {QStringLiteral("date_utv"), today}, {QStringLiteral("rash_prih"), incoming ? 1 : 0}, {QStringLiteral("utv"), 0}};
        // This is how documents without lines receive their sums.
        v.insert(more);
        const int doc = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"), v);
        // The line refers to its document by number, so it can only follow the insert above. It
        // holds 2.0 of bread at 10.0, so m_bread must already be set.
        if (withLine)
            insert(QStringLiteral("list"), QStringLiteral("list_number"),
                   {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), m_bread}, {QStringLiteral("kol"), 2.0},
                    {QStringLiteral("cena_rozn"), 10.0}, {QStringLiteral("cena_dol"), 10.0}, {QStringLiteral("cena_zak"), 8.0},
                    {QStringLiteral("cena_zak_dol"), 8.0}});
        return doc;
    }
    void approve(int doc, DocType type)
    {
        PostingRequest request;
        request.naklNumber = doc;
        request.type = code(type);
        // A refusal becomes an exception; otherwise the books would hold an open document where an
        // approved one is expected.
        if (!PostDocument(m_ctx, request))
            throw std::runtime_error(QStringLiteral("the document of type %1 of the robot's books was not approved").arg(code(type)).toStdString() + told());
    }

    // What the postings told, for a failure to name.
    std::string told() const
    {
        QStringList texts;
        // Only the scripted host keeps its messages; with another host the list stays empty and
        // the result is just the colon. The text covers whatever the host holds at this moment,
        // which need not come from the last posting alone.
        if (auto* ui = dynamic_cast<ScriptedUiHost*>(&m_ctx.ui))
            for (const MessageRequest& m : ui->messages)
                texts << m.text;
        return (QStringLiteral(": ") + texts.join(QStringLiteral(" | "))).toStdString();
    }

    Context& m_ctx;
    int m_unit = 0;
    int m_category = 0;
    int m_store = 0;
    int m_article = 0;
    int m_bread = 0;
    // Last number used in an X- document number. Approved and open documents share it, so their
    // numbers do not collide.
    int m_extra = 0;
};

void Books::build()
{
    // The unit and category must be in place before the first goods() call, which writes both
    // numbers into its row.
    m_unit = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
    m_category = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Food")}, {QStringLiteral("top_kat"), 0}});
    m_article = insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("Goods")}, {QStringLiteral("act_pass"), 0}});
    insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("Rent")}, {QStringLiteral("act_pass"), 1}});

    // Departments of every type, and partners: a supplier, a client of a group, a client with a
    // discount card and one whose card sleeps.
    m_store = point(QStringLiteral("Main store"), 0);
    // The second argument is post: 0 makes a department, which the rights query below selects by,
    // and 1 makes a partner.
    const int branch = point(QStringLiteral("Branch"), 0);
    point(QStringLiteral("Bakery"), 0, {{QStringLiteral("point_type"), 1}});
    point(QStringLiteral("Hall"), 0, {{QStringLiteral("point_type"), 2}});
    const int group = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"),
                             {{QStringLiteral("cli_group_name"), QStringLiteral("Retail")}, {QStringLiteral("post"), 1}});
    const int supplier = point(QStringLiteral("Supplier Ltd"), 1);
    const int client = point(QStringLiteral("Client Co"), 1, {{QStringLiteral("cli_group_number"), group}, {QStringLiteral("discount_type"), 1}});
    point(QStringLiteral("Card Holder"), 1, {{QStringLiteral("card_number"), QStringLiteral("777001")}, {QStringLiteral("card_activated"), 1}});
    point(QStringLiteral("Sleeping Card"), 1, {{QStringLiteral("card_number"), QStringLiteral("777002")}, {QStringLiteral("card_activated"), 0}});
    insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("Shops")}, {QStringLiteral("post"), 0}});

    // The administrator the start window logs in by himself, with every right everywhere.
    const int user = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                            {{QStringLiteral("user_name"), QLatin1String(kUserName)}, {QStringLiteral("admin"), 1}, {QStringLiteral("sprav"), 1},
                             {QStringLiteral("closed"), 0}, {QStringLiteral("days_backward"), 3650}, {QStringLiteral("days_forward"), 3650},
                             {QStringLiteral("max_discount"), 100}, {QStringLiteral("tovar_sprav"), 1}, {QStringLiteral("cli_sprav"), 1},
                             {QStringLiteral("articl_sprav"), 1}, {QStringLiteral("route_sprav"), 1}, {QStringLiteral("point_sprav"), 1},
                             {QStringLiteral("cash_report_access"), 1}, {QStringLiteral("report_access"), 1},
                             {QStringLiteral("settlements_access"), 1}, {QStringLiteral("r_l_view"), 1}, {QStringLiteral("r_l_edit"), 1},
                             {QStringLiteral("r_l_approve"), 1}, {QStringLiteral("r_l_rollback"), 1}, {QStringLiteral("r_l_delete"), 1},
                             {QStringLiteral("cli_zad"), 1}, {QStringLiteral("negative_rests"), 1}, {QStringLiteral("sale_more_purchase"), 1},
                             {QStringLiteral("allow_purchase_kurs"), 1}, {QStringLiteral("allow_sales_kurs"), 1}});
    {
        // Runs after the departments are inserted, so in a fresh database it finds the four above:
        // Main store, Branch, Bakery and Hall. One added further down would get no rights row. The
        // numbers are copied to a list first, so no insert runs while the cursor is still being
        // read.
        Cursor departments = db().query(QStringLiteral("select point_number from point where post = 0 order by point_number"));
        QList<int> all;
        while (departments.next())
            all << departments.value(0).toInt();
        for (const int department : all) {
            QVariantMap rights{{QStringLiteral("user_number"), user}, {QStringLiteral("point_number"), department}};
            // The columns to grant are found by the leading digit of their names, not listed, so
            // another column of that form is granted without a change here. Columns such as
            // user_number do not match and keep the values set above.
            for (const QString& column : db().tableColumns(QStringLiteral("user_rights")))
                if (column.front().isDigit())
                    rights.insert(column, 1);
            insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"), rights);
        }
    }
    // Set once the user and his rights rows exist, and before the first posting uses this context.
    m_ctx.setActiveUser(user);

    // Goods: bread, milk that travels in crates, the crate, a service, and a cake the bakery
    // makes of bread and milk.
    const int crate = goods(QStringLiteral("Crate"), 5, {{QStringLiteral("tara"), 1}});
    m_bread = goods(QStringLiteral("Bread"), 10);
    const int milk = goods(QStringLiteral("Milk"), 12,
                           {{QStringLiteral("tara1_number"), crate}, {QStringLiteral("kol_osn1"), 6}, {QStringLiteral("kol_linked1"), 1},
                            {QStringLiteral("tara1_round"), 1}});
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
           {{QStringLiteral("tovar_number"), milk}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4820000000017")}});
    goods(QStringLiteral("Delivery"), 30, {{QStringLiteral("tovar_type"), 2}});
    const int cake = goods(QStringLiteral("Cake"), 50, {{QStringLiteral("tovar_type"), 1}});

    // Delivery: a route through the client's point, a car; the cash accounts.
    const int stop = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                            {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QStringLiteral("1 Market St")}});
    const int route = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QStringLiteral("Town")}});
    insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
           {{QStringLiteral("route_number"), route}, {QStringLiteral("delive_point_number"), stop}, {QStringLiteral("sort_number"), 1}});
    insert(QStringLiteral("car"), QStringLiteral("car_number"), {{QStringLiteral("reg_number"), QStringLiteral("AA 100")}, {QStringLiteral("model"), QStringLiteral("Van")}});
    // Gives back the account_plan_number, which the account and the scheme line below refer to.
    const auto chart = [&](const QString& account, const QString& name) {
        return insert(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"),
                      {{QStringLiteral("account_code"), account}, {QStringLiteral("account_name"), name}, {QStringLiteral("account_type"), 1}});
    };
    const int till = chart(QStringLiteral("301"), QStringLiteral("Till"));
    const int bank = chart(QStringLiteral("311"), QStringLiteral("Bank"));
    // Only the till gets an account row here, holding 100.0. The bank is added to the chart alone
    // and serves as the second account of the scheme line, which takes 100 percent.
    insert(QStringLiteral("account"), QStringLiteral("account_number"),
           {{QStringLiteral("account_plan_number"), till}, {QStringLiteral("point_number"), m_store}, {QStringLiteral("rest"), 100.0}});
    const int scheme = insert(QStringLiteral("complex_trans"), QStringLiteral("complex_trans_number"),
                              {{QStringLiteral("complex_trans_name"), QStringLiteral("Takings")}, {QStringLiteral("complex_trans_author"), QLatin1String(kUserName)}});
    insert(QStringLiteral("complex_trans_list"), QStringLiteral("complex_trans_list_number"),
           {{QStringLiteral("complex_trans_number"), scheme}, {QStringLiteral("account_plan1_number"), till},
            {QStringLiteral("account_plan2_number"), bank}, {QStringLiteral("percent_sum"), 100.0}});

    // Documents of every kind, each approved once and left open once, by their postings.
    // Goods come from the supplier and go back to him; everything else is the client's.
    PostingMix::Places places{m_store, branch, client, m_article, user, {m_bread, milk}, cake};
    PostingMix::addRecipe(db(), places);
    PostingMix::Places purchases = places;
    // The two sets of places differ in the partner alone, so both mixes work with the same store,
    // goods and user.
    purchases.partner = supplier;
    PostingMix fromSupplier(m_ctx, purchases, 20251230);
    fromSupplier.numberFrom(100);
    fromSupplier.stockUp(40);
    PostingMix mix(m_ctx, places, 20251231);
    mix.numberFrom(200);
    using Kind = PostingMix::Kind;
    for (const Kind kind : PostingMix::kKinds) {
        // A reservation is a further approval of an existing client order, not a document to make
        // here, so it is handled after the loop.
        if (kind == Kind::Reservation)
            continue;
        PostingMix& maker = kind == Kind::Receipt || kind == Kind::VendorReturn ? fromSupplier : mix;
        // A document whose approval asks first (a batch to revalue) is put aside for another.
        bool approved = false;
        // At most five tries. If the first document is refused and the second approved, the first
        // is discarded and the loop stops. Without the discard, each refused document would remain
        // as an extra open one.
        for (int attempt = 0; attempt < 5 && !approved; ++attempt) {
            const int doc = maker.make(kind);
            // Failing to make a document is not treated as a refusal: there is no further try, and
            // the build stops with the name of the kind.
            if (doc <= 0)
                throw std::runtime_error(std::string("the robot's books have no ") + PostingMix::name(kind));
            approved = maker.approve(kind, doc);
            if (!approved)
                maker.discard(doc);
        }
        if (!approved)
            throw std::runtime_error(std::string("the robot's books could not approve a ") + PostingMix::name(kind) + told());
        // A currency revaluation act is approved by the revaluation that makes it: no open one.
        if (kind != Kind::CurrencyRevaluation)
            maker.make(kind);
    }
    // A client order reserved on the stock.
    const int reserved = mix.make(Kind::ClientOrder);
    // The order is approved first and then reserved under the same document number. If the first
    // step fails, && skips the second. This order is made in addition to those of the loop.
    if (!mix.approve(Kind::ClientOrder, reserved) || !mix.approve(Kind::Reservation, reserved))
        throw std::runtime_error("the robot's books could not reserve a client order" + told());
    // The kinds the mix does not make, open and approved where they have an approval.
    struct Extra {
        DocType type;
        // Goes into point2_number; the first point is always the main store.
        int partner;
        // Written to rash_prih as 1 or 0.
        bool incoming;
        // Chooses between a bread line and fixed sums on the document itself.
        bool lines;
    };
    const Extra extras[] = {{DocType::PurchaseOrder, supplier, true, true},
                            {DocType::TransferQuery, branch, false, true},
                            {DocType::CashTransferIssue, branch, false, false},
                            {DocType::ClientDebtCorrection, client, false, false}};
    for (const Extra& e : extras) {
        // A document without lines has nothing to add up, so it carries 15.0 in both sums. One
        // with a line gets an empty map, which leaves the defaults untouched.
        const QVariantMap sums = e.lines ? QVariantMap{} : QVariantMap{{QStringLiteral("sum_rozn"), 15.0}, {QStringLiteral("sum_dol"), 15.0}};
        // Each row gives two documents, the first approved and the second left open. The first row
        // makes X-1 and X-2, and the four rows end at X-8.
        approve(extraDocument(e.type, e.partner, e.incoming, e.lines, sums), e.type);
        extraDocument(e.type, e.partner, e.incoming, e.lines, sums);
    }
    // Becomes X-9 and is only left open. The main store is passed as the partner too, so it stands
    // on both sides.
    extraDocument(DocType::PurchaseRevaluation, m_store, true, true);

    // Checked last, over everything posted above, so that an inconsistency stops the build here
    // and does not surface later in a run that uses the books.
    const QStringList breaches = postingInvariantBreaches(m_ctx);
    if (!breaches.isEmpty())
        throw std::runtime_error(("the robot's books break what postings keep: " + breaches.join(QLatin1Char('\n'))).toStdString());
}

} // namespace

QString booksTemplateName()
{
    return QStringLiteral("every gesture books");
}

void buildBooks(const QString& connectionString)
{
    {
        // The block ends this connection before the workstation is given the same database. The
        // tables must exist by then, since Books only adds rows to them.
        Connection c;
        if (!c.open(connectionString))
            throw std::runtime_error(c.lastErrorText().toStdString());
        createMainSchema(c);
    }
    // Locals are destroyed in reverse order: the books, then the workstation they refer to, then
    // the folder, which QTemporaryDir deletes from disk. Declared later, the folder would vanish
    // while the workstation still existed.
    QTemporaryDir folder;
    TestWorkstation ws(folder.path(), connectionString);
    Books books(*ws.ctx);
    books.build();
}

} // namespace orv::test::gesture
