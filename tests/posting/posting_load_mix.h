#pragma once
#include "db/connection.h"
#include "db/cursor.h"
#include "posting/acts/correction_act.h"
#include "posting/acts/currency_revaluation_rollback.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/approval_frame.h"
#include "posting/orders/order_reservation.h"
#include "posting/orders/orders.h"
#include "posting/production/production.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/receipt_rollback.h"
#include "posting/waybills/shipment.h"
#include "posting/waybills/transfer.h"
#include "schema/document_type.h"
#include "schema/schema_def.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>

namespace orv::test {

// A mix of every posting there is, on a small department's stock: the documents are made one at
// a time with random lines, posted and taken back through the real procedures. The load, crash
// and concurrency tests drive it; it knows nothing of a test framework.
class PostingMix {
public:
    // Each kind of posting the mix makes; a reservation is a posting on an approved client order.
    // A currency revaluation moves the system rate: its roll-back takes the rate back, so only the
    // latest one can be taken back.
    enum class Kind {
        Receipt,
        ClientReturn,
        Sale,
        VendorReturn,
        Transfer,
        Revaluation,
        Correction,
        PayIn,
        PayOut,
        ClientOrder,
        Reservation,
        Production,
        ReverseProduction,
        CurrencyRevaluation
    };
    static constexpr Kind kKinds[] = {Kind::Receipt,     Kind::ClientReturn, Kind::Sale,       Kind::VendorReturn,     Kind::Transfer,
                                      Kind::Revaluation, Kind::Correction,   Kind::PayIn,      Kind::PayOut,           Kind::ClientOrder,
                                      Kind::Reservation, Kind::Production,   Kind::ReverseProduction, Kind::CurrencyRevaluation};

    static const char* name(Kind k)
    {
        switch (k) {
        case Kind::Receipt: return "receipt";
        case Kind::ClientReturn: return "client return";
        case Kind::Sale: return "sale";
        case Kind::VendorReturn: return "return to vendor";
        case Kind::Transfer: return "transfer";
        case Kind::Revaluation: return "revaluation act";
        case Kind::Correction: return "correction act";
        case Kind::PayIn: return "pay-in slip";
        case Kind::PayOut: return "payment order";
        case Kind::ClientOrder: return "client order";
        case Kind::Reservation: return "reservation";
        case Kind::Production: return "production act";
        case Kind::ReverseProduction: return "reverse production act";
        case Kind::CurrencyRevaluation: return "currency revaluation";
        }
        return "?";
    }

    // The roll-backs and shared steps whose leftovers a roll-back of the kind leaves.
    static QStringList rollbacksOf(Kind k)
    {
        switch (k) {
        case Kind::Receipt:
        case Kind::ClientReturn:
            return {QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl"), QStringLiteral("NaklPrihodOtk"), QStringLiteral("AktPerOtk")};
        case Kind::Sale:
        case Kind::VendorReturn:
            return {QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl"), QStringLiteral("NaklRashodOtk"), QStringLiteral("AktPerOtk")};
        case Kind::Transfer: return {QStringLiteral("RollbackFrame"), QStringLiteral("NaklPeredOtk"), QStringLiteral("AktPerOtk")};
        case Kind::Revaluation: return {QStringLiteral("AktPerOtk")};
        case Kind::Correction: return {QStringLiteral("AktCorrOtk")};
        case Kind::PayIn:
        case Kind::PayOut: return {QStringLiteral("RollbackOpl"), QStringLiteral("CashOrderOtk")};
        case Kind::ClientOrder: return {QStringLiteral("OrderOtk")};
        case Kind::Reservation: return {QStringLiteral("OrderRezervOtk")};
        case Kind::Production: return {QStringLiteral("MainProdOtk"), QStringLiteral("AktPerOtk")};
        case Kind::ReverseProduction: return {QStringLiteral("MainReverseProdOtk")};
        case Kind::CurrencyRevaluation: return {QStringLiteral("AktKursOtk")};
        }
        return {};
    }

    // Whether the kind's roll-back deletes its document, lines and all.
    static bool rollBackDeletes(Kind k) { return k == Kind::CurrencyRevaluation; }

    // Where the mix works: a department with its batches, a second department to transfer to,
    // the partner of every document, an article and a user with every right at both departments;
    // the department makes `product` from one of the first goods item and two of the second
    // (see addRecipe).
    struct Places {
        int department = 0;
        int other = 0;
        int partner = 0;
        int article = 0;
        int user = 0;
        QList<int> goods;
        int product = 0;
    };

    // The product's recipe (one a time, half of the cost each component), for a mix with at
    // least two goods items.
    static void addRecipe(Connection& db, const Places& places)
    {
        QVariantList out;
        db.executeReturning(QStringLiteral("insert into recipe (tovar_number, size, active) values (?, 1, 1) returning recipe_number"), {places.product}, &out);
        for (int i : {0, 1})
            db.execute(QStringLiteral("insert into recipe_list (recipe_number, tovar_number, kol, self_cost_percent) values (?, ?, ?, 0.5)"),
                       {out.value(0), places.goods.value(i), i + 1});
    }

    PostingMix(Context& ctx, Places places, std::uint32_t seed) : m_ctx(ctx), m_places(std::move(places)), m_random(seed) {}

    Connection& db() { return m_ctx.mainConnection(); }
    // Postings run as from a window, with their progress shown.
    void setInteractive(bool on) { m_interactive = on; }
    // The documents made are numbered from `last` + 1 on.
    void numberFrom(int last) { m_numbers = last; }
    // Told "commit" when a posting has done its work and only its commit is left, and
    // "committed" once the commit went through, before anything else happens.
    void setCommitMarks(std::function<void(const char*)> mark) { m_mark = std::move(mark); }
    std::mt19937& random() { return m_random; }
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Brings `kol` of each goods item into the department through approved purchase invoices,
    // one a goods item, bought at 8 and sold at 10: the batches every other document draws on.
    void stockUp(double kol)
    {
        for (int g : m_places.goods) {
            const int doc = header(DocType::PurchaseInvoice, {});
            addLine(doc, g, kol, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
            if (!approve(Kind::Receipt, doc))
                throw std::runtime_error("the stock of the mix could not be brought in");
        }
    }

    // The department's batch of a goods item, the fullest.
    int batchOf(int goodsNumber)
    {
        return db()
            .scalar(QStringLiteral("select reestr_number from reestr where point_number = ? and tovar_number = ? order by kol desc, reestr_number"),
                    {m_places.department, goodsNumber})
            .toInt();
    }

    // A new document of the kind with one to three random lines (a reservation makes none: it
    // answers the approved client order it reserves, 0 when there is none to reserve).
    int make(Kind k)
    {
        switch (k) {
        case Kind::Receipt:
        case Kind::ClientReturn: {
            const int doc = header(k == Kind::Receipt ? DocType::PurchaseInvoice : DocType::ReturnReport, {});
            for (int g : someGoods()) {
                const double sale = uniform(0, 5) == 0 ? 11 : 10;   // now and then the batch is revalued on the way in
                const double cost = uniform(6, 9);
                addLine(doc, g, uniform(1, 6), sale, {{QStringLiteral("cena_zak"), cost}, {QStringLiteral("cena_zak_dol"), cost}});
            }
            return doc;
        }
        case Kind::Sale:
        case Kind::VendorReturn:
        case Kind::Transfer: {
            const DocType type = k == Kind::Sale ? DocType::SalesInvoice : k == Kind::VendorReturn ? DocType::ReturnToVendor : DocType::TransferIssue;
            const int doc = header(type, k == Kind::Transfer ? QVariantMap{{QStringLiteral("point2_number"), m_places.other}} : QVariantMap{});
            for (int g : someGoods())
                addLine(doc, g, uniform(1, 5), 10, {{QStringLiteral("reestr_number"), batchOf(g)}});
            return doc;
        }
        case Kind::Revaluation:
        case Kind::Correction: {
            const bool revaluation = k == Kind::Revaluation;
            const int g = m_places.goods.value(uniform(0, int(m_places.goods.size()) - 1));
            const int reestr = batchOf(g);
            Cursor b = db().query(QStringLiteral("select kol, cena_rozn, cena_dol from reestr where reestr_number = ?"), {reestr});
            if (!b.next())
                return 0;   // the goods item's batches are gone with the receipts that made them
            const int doc = header(revaluation ? DocType::Revaluation : DocType::Correction,
                                   {{QStringLiteral("point2_number"), m_places.department}, {QStringLiteral("rash_prih"), 1}});
            const double kol = b.value(0).toDouble();
            const double price = b.value(1).toDouble();
            QVariantMap v{{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("cena_dol"), b.value(2).toDouble()}};
            if (revaluation) {
                const double after = price + (price > 9 && uniform(0, 1) ? -1 : 1);
                v.insert(QStringLiteral("cena_rozn_after"), after);
                v.insert(QStringLiteral("cena_dol_after"), after);
            } else {
                v.insert(QStringLiteral("kol_after"), std::max(0.0, kol + uniform(-3, 3)));
            }
            addLine(doc, g, kol, price, v);
            return doc;
        }
        case Kind::PayIn:
        case Kind::PayOut: {
            const double amount = uniform(1, 40);
            return header(k == Kind::PayIn ? DocType::PayInSlip : DocType::PaymentOrder,
                          {{QStringLiteral("sum_rozn"), amount}, {QStringLiteral("sum_dol"), amount}, {QStringLiteral("auto_payment"), uniform(0, 1)}});
        }
        case Kind::ClientOrder: {
            const int doc = header(DocType::ClientOrder, {});
            for (int g : someGoods())
                addLine(doc, g, uniform(1, 3), 10, {});
            return doc;
        }
        case Kind::Reservation:
            return db()
                .scalar(QStringLiteral("select min(nakl_number) from nakl where nakl_type = ? and utv <> 0 and coalesce(order_rezerved, 0) = 0"),
                        {code(DocType::ClientOrder)})
                .toInt();
        case Kind::Production: {
            const double rate = current_kurs(m_ctx);
            const int doc = header(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_places.department}});
            addLine(doc, m_places.product, uniform(1, 3), 50 * rate, {{QStringLiteral("cena_dol"), 50.0}});
            return doc;
        }
        case Kind::ReverseProduction: {
            // Takes apart some of what one approved production act made and still holds.
            Cursor made = db().query(QStringLiteral("select list.list_number, list.reestr_number, list.kol_current, list.cena_rozn, list.cena_dol from list"
                                                    " inner join nakl on list.nakl_number = nakl.nakl_number"
                                                    " where nakl.nakl_type = ? and nakl.utv <> 0 and list.tovar_number = ? and list.kol_current > 0"
                                                    " order by list.list_number"),
                                     {code(DocType::ProductionAct), m_places.product});
            QList<QVariantList> held;
            while (made.next())
                held << QVariantList{made.value(0), made.value(1), made.value(2), made.value(3), made.value(4)};
            if (held.isEmpty())
                return 0;
            const QVariantList from = held.at(uniform(0, int(held.size()) - 1));
            // The product goes back at the prices and the rate it was made at.
            const double madeAtRate = from.at(4).toDouble() != 0 ? from.at(3).toDouble() / from.at(4).toDouble() : 1.0;
            const int doc = header(DocType::ReverseProductionAct, {{QStringLiteral("point2_number"), m_places.department}, {QStringLiteral("kurs"), madeAtRate}});
            addLine(doc, m_places.product, uniform(1, int(from.at(2).toDouble())), from.at(3).toDouble(),
                    {{QStringLiteral("cena_dol"), from.at(4)}, {QStringLiteral("reestr_number"), from.at(1)}, {QStringLiteral("list_prih_number"), from.at(0)}});
            return doc;
        }
        case Kind::CurrencyRevaluation: {
            // The department's batches follow the second currency to a new rate, up or down; a
            // batch already at its new price is left out.
            const double rate = current_kurs(m_ctx);
            const double next = rate >= 3 || (rate > 1 && uniform(0, 1)) ? rate - 1 : rate + 1;
            const int doc = header(DocType::CurrencyRevaluation, {{QStringLiteral("point2_number"), m_places.department},
                                                                  {QStringLiteral("rash_prih"), 1},
                                                                  {QStringLiteral("kurs"), next}});
            for (int g : m_places.goods) {
                const int reestr = batchOf(g);
                Cursor b = db().query(QStringLiteral("select kol, cena_rozn, cena_dol from reestr where reestr_number = ?"), {reestr});
                if (!b.next())
                    continue;
                const double dol = b.value(2).toDouble();
                if (std::abs(b.value(1).toDouble() - dol * next) < kSamePrice)
                    continue;
                addLine(doc, g, b.value(0).toDouble(), b.value(1).toDouble(),
                        {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("cena_dol"), dol}, {QStringLiteral("cena_rozn_after"), dol * next},
                         {QStringLiteral("cena_dol_after"), dol}});
            }
            return doc;
        }
        }
        return 0;
    }

    // Posts the document of the kind in its own posting transaction: true when it was committed.
    bool approve(Kind k, int doc)
    {
        const int user = m_places.user;
        switch (k) {
        case Kind::Receipt:
        case Kind::ClientReturn: return post("NaklPrihodUtv", [&] { return NaklPrihodUtv(m_ctx, {doc, user, m_interactive, false}); });
        case Kind::Sale:
        case Kind::VendorReturn: return post("NaklRashodUtv", [&] { return NaklRashodUtv(m_ctx, {doc, user, m_interactive, false}); });
        case Kind::Transfer: return post("NaklPeredUtv", [&] { return NaklPeredUtv(m_ctx, {doc, user, m_interactive, false}); });
        case Kind::Revaluation: return post("AktPerUtv", [&] { return AktPerUtv(m_ctx, doc, user, m_interactive); });
        case Kind::Correction: return post("AktCorrUtv", [&] { return AktCorrUtv(m_ctx, doc, user, m_interactive); });
        case Kind::PayIn:
        case Kind::PayOut: return post("CashOrderUtv", [&] { return CashOrderUtv(m_ctx, doc, user); });
        case Kind::ClientOrder: return post("OrderUtv", [&] { return OrderUtv(m_ctx, doc, user); });
        case Kind::Reservation: return post("OrderRezerv", [&] { return OrderRezerv(m_ctx, doc, m_interactive); });
        case Kind::Production: return post("MainProdUtv", [&] { return MainProdUtv(m_ctx, doc, user, m_interactive); });
        case Kind::ReverseProduction: return post("MainProdReverseUtv", [&] { return MainProdReverseUtv(m_ctx, doc, user, m_interactive); });
        case Kind::CurrencyRevaluation:
            // The acts are posted, then the rate they revalued to becomes the system rate.
            return post("AktPerUtv", [&] {
                if (!AktPerUtv(m_ctx, doc, user, m_interactive))
                    return false;
                SetORVParam(m_ctx, QStringLiteral("current_kurs"), ParamDouble, db().scalar(QStringLiteral("select kurs from nakl where nakl_number = ?"), {doc}));
                return true;
            });
        }
        return false;
    }

    // Takes the posting of the kind back in its own posting transaction: true when committed.
    bool rollBack(Kind k, int doc)
    {
        switch (k) {
        case Kind::Receipt:
        case Kind::ClientReturn: return post("NaklPrihodOtk", [&] { return NaklPrihodOtk(m_ctx, doc, m_interactive); });
        case Kind::Sale:
        case Kind::VendorReturn: return post("NaklRashodOtk", [&] { return NaklRashodOtk(m_ctx, doc, m_interactive); });
        case Kind::Transfer: return post("NaklPeredOtk", [&] { return NaklPeredOtk(m_ctx, doc, m_interactive); });
        case Kind::Revaluation: return post("AktPerOtk", [&] { return AktPerOtk(m_ctx, doc, m_interactive); });
        case Kind::Correction: return post("AktCorrOtk", [&] { return AktCorrOtk(m_ctx, doc, m_interactive); });
        case Kind::PayIn:
        case Kind::PayOut: return post("CashOrderOtk", [&] { return CashOrderOtk(m_ctx, doc); });
        case Kind::ClientOrder: return post("OrderOtk", [&] { return OrderOtk(m_ctx, doc); });
        case Kind::Reservation: return post("OrderRezervOtk", [&] { return OrderRezervOtk(m_ctx, doc); });
        case Kind::Production: return post("MainProdOtk", [&] { return MainProdOtk(m_ctx, doc, m_interactive); });
        case Kind::ReverseProduction: return post("MainReverseProdOtk", [&] { return MainReverseProdOtk(m_ctx, doc, m_interactive); });
        case Kind::CurrencyRevaluation: return post("AktKursOtk", [&] { return AktKursOtk(m_ctx, doc); });
        }
        return false;
    }

    // The postings that stand, of every kind the mix makes (the acts other documents attached
    // go with their owners), by document.
    QList<QPair<Kind, int>> standing()
    {
        static const QList<QPair<DocType, Kind>> kinds{
            {DocType::PurchaseInvoice, Kind::Receipt},  {DocType::ReturnReport, Kind::ClientReturn}, {DocType::SalesInvoice, Kind::Sale},
            {DocType::ReturnToVendor, Kind::VendorReturn}, {DocType::TransferIssue, Kind::Transfer}, {DocType::Revaluation, Kind::Revaluation},
            {DocType::Correction, Kind::Correction},    {DocType::PayInSlip, Kind::PayIn},          {DocType::PaymentOrder, Kind::PayOut},
            {DocType::ClientOrder, Kind::ClientOrder},  {DocType::ProductionAct, Kind::Production}, {DocType::ReverseProductionAct, Kind::ReverseProduction},
            {DocType::CurrencyRevaluation, Kind::CurrencyRevaluation}};
        QList<QPair<Kind, int>> out;
        Cursor docs = db().query(QStringLiteral("select nakl_number, nakl_type, order_rezerved from nakl where utv <> 0 and coalesce(bundle_nakl_number, 0) <= 0"
                                                " order by nakl_number"));
        while (docs.next()) {
            for (const auto& k : kinds) {
                if (is(docs.value(1).toInt(), k.first))
                    out << qMakePair(docs.value(2).toInt() != 0 ? Kind::Reservation : k.second, docs.value(0).toInt());
            }
        }
        return out;
    }

    // Removes a document no posting holds any more (never approved or rolled back), so the
    // books look as if it had never been written.
    void discard(int doc)
    {
        db().execute(QStringLiteral("delete from list where nakl_number = ?"), {doc});
        db().execute(QStringLiteral("delete from nakl where nakl_number = ?"), {doc});
    }

private:
    template <typename F>
    bool post(const char* procedure, F&& posting)
    {
        if (!m_mark)
            return RunPostingTransaction(m_ctx, QLatin1String(procedure), std::forward<F>(posting));
        return RunPostingTransaction(m_ctx, QLatin1String(procedure), [&] {
            if (!posting())
                return false;
            m_mark("commit");
            AfterPostingCommit(m_ctx, [mark = m_mark] { mark("committed"); });
            return true;
        });
    }

    // One to three different goods items.
    QList<int> someGoods()
    {
        QList<int> out = m_places.goods;
        std::shuffle(out.begin(), out.end(), m_random);
        return out.mid(0, uniform(1, std::min(3, int(out.size()))));
    }

    int header(DocType type, const QVariantMap& more)
    {
        static const QList<DocType> incoming{DocType::PurchaseInvoice, DocType::PayInSlip, DocType::ReturnReport};
        const QDateTime today(m_ctx.now().date(), QTime(10, 0));
        QVariantMap v{{QStringLiteral("nakl_type"), code(type)},
                      {QStringLiteral("doc_number"), QString::number(++m_numbers)},
                      {QStringLiteral("point1_number"), m_places.department},
                      {QStringLiteral("point2_number"), m_places.partner},
                      {QStringLiteral("articl_number"), m_places.article},
                      {QStringLiteral("kurs"), 1.0},
                      {QStringLiteral("date_nakl"), today},
                      {QStringLiteral("date_utv"), today},
                      {QStringLiteral("rash_prih"), incoming.contains(type) ? 1 : 0},
                      {QStringLiteral("utv"), 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"), v);
    }

    int addLine(int doc, int goodsNumber, double kol, double price, const QVariantMap& more)
    {
        QVariantMap v{{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goodsNumber}, {QStringLiteral("kol"), kol},
                      {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return insert(QStringLiteral("list"), QStringLiteral("list_number"), v);
    }

    int insert(const QString& table, const QString& key, const QVariantMap& values)
    {
        QStringList cols;
        QStringList marks;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            cols << sqlIdentifier(it.key());
            marks << QStringLiteral("?");
            params << it.value();
        }
        QVariantList out;
        db().executeReturning(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                  .arg(sqlIdentifier(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), key),
                              params, &out);
        return out.value(0).toInt();
    }

    static constexpr double kSamePrice = 1e-9;

    Context& m_ctx;
    Places m_places;
    std::mt19937 m_random;
    int m_numbers = 0;
    bool m_interactive = false;
    std::function<void(const char*)> m_mark;
};

} // namespace orv::test
