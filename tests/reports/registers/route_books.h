#pragma once
#include "db/cursor.h"
#include "delivery/route_waybill.h"
#include "posting/waybills/route_waybill_approval.h"
#include "reports/registers/turnover_books.h"

namespace orv::test {

// The turnover books delivered along two routes. Added to them:
//
//   delivery points  Alpha "1 High Street", Beta "2 Mill Road", Delta "5 Dock Lane"
//   route North      Alpha 4.5 from the depot, then Beta 2.25 further; agent Smith's route of day 1
//   route South      Delta 7
//   D3  sale of 1 Biscuits from Shop 2 to Beta at 12 (11:00)
//   Tea comes 2 to a pack; Biscuits have no pack size. Alpha's licence "L-1" ends on 31.01.2027,
//   its contract "C-7" has no end date.
//
// The sales, their numbers and what is left to pay (home currency):
//   S-1  D1 Alpha 2 Tea  40  paid 40   S-2  D1 Delta 1 Tea 20  open 20
//   S-3  D2 Alpha 3 Tea  60  open 20   S-5  D2 Alpha 3 Biscuits 36 (Store) open 36
//   S-4  D3 Beta 1 Tea   20  open 20   S-6  D3 Beta 1 Biscuits 12 (Shop 2) open 12
// Route waybills, each with car "Volvo FH" ("AB 123") and expeditor Ivan Petrov:
//   W1 North on D3, approved: S-3, S-5, S-4, S-6 (bound in this order), basis "Order 7"
//   W2 South on D1, approved: S-2
//   W3 North on D3, open: S-1
class RouteBooks : public TurnoverBooks {
protected:
    void SetUp() override
    {
        TurnoverBooks::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update \"user\" set r_l_approve=1 where user_number=?"), {m_user});
        db().execute(QStringLiteral("update tovar set kol_in_pak=2 where tovar_number=?"), {m_tea});
        db().execute(QStringLiteral("update point set licence_number='L-1', licence_end_date=?, contract_number='C-7' where point_number=?"),
                     {QDateTime(QDate(2027, 1, 31), QTime(0, 0)), m_alpha});
        m_agent = partner(QStringLiteral("Agent Smith"));
        m_expeditor = partner(QStringLiteral("Ivan Petrov"));
        m_car = insert(QStringLiteral("car"), QStringLiteral("car_number"),
                       {{QStringLiteral("model"), QStringLiteral("Volvo FH")}, {QStringLiteral("reg_number"), QStringLiteral("AB 123")}});
        const int alphaStop = stop(m_alpha, "1 High Street");
        const int betaStop = stop(m_beta, "2 Mill Road");
        const int deltaStop = stop(m_delta, "5 Dock Lane");
        m_north = route("North", {{alphaStop, 4.5}, {betaStop, 2.25}});
        m_south = route("South", {{deltaStop, 7}});
        insert(QStringLiteral("route_agent"), QStringLiteral("route_agent_number"),
               {{QStringLiteral("route_number"), m_north}, {QStringLiteral("point_number"), m_agent}, {QStringLiteral("day_of_route"), 1}});
        {
            QVariantMap header = on(d3, QTime(11, 0));
            header.insert(QStringLiteral("point1_number"), m_shop2);
            header.insert(QStringLiteral("point2_number"), m_beta);
            const int doc = document(DocType::SalesInvoice, header);
            line(doc, m_biscuits, 1, 12, {{QStringLiteral("reestr_number"), m_shopBiscuits}});
            ASSERT_TRUE(post(QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, false, false}); }));
        }
        // The sales in the order they were made: S-1 .. S-6 as above.
        Cursor q = db().query(QStringLiteral("select nakl_number from nakl where nakl_type=0 order by nakl_number"));
        const QMap<int, int> stops{{m_alpha, alphaStop}, {m_beta, betaStop}, {m_delta, deltaStop}};
        while (q.next())
            m_sales << q.value(0).toInt();
        ASSERT_EQ(m_sales.size(), 6);
        for (int i = 0; i < m_sales.size(); ++i) {
            const int client = docField(m_sales.at(i), QStringLiteral("point2_number")).toInt();
            db().execute(QStringLiteral("update nakl set doc_number=?, delive_point_number=? where nakl_number=?"),
                         {QStringLiteral("S-%1").arg(i + 1), stops.value(client), m_sales.at(i)});
        }
        m_w1 = waybill(m_north, d3, {sale(3), sale(5), sale(4), sale(6)}, true);
        m_w2 = waybill(m_south, d1, {sale(2)}, true);
        m_w3 = waybill(m_north, d3, {sale(1)}, false);
        ui().clear();
    }

    // The sale numbered S-n.
    int sale(int n) const { return m_sales.at(n - 1); }

    int stop(int client, const char* address)
    {
        return insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                      {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QString::fromLatin1(address)}});
    }
    int route(const char* name, const QList<std::pair<int, double>>& stops)
    {
        const int r = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QString::fromLatin1(name)}});
        int sort = 0;
        for (const auto& [point, distance] : stops)
            insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
                   {{QStringLiteral("route_number"), r},
                    {QStringLiteral("delive_point_number"), point},
                    {QStringLiteral("sort_number"), ++sort},
                    {QStringLiteral("up_point_distance"), distance}});
        return r;
    }
    // A waybill made as the card makes it: the header, the sales bound one by one, approved.
    int waybill(int routeNumber, const QDate& date, const QList<int>& sales, bool approve)
    {
        RouteWaybill w = loadRouteWaybill(ctx(), 0);
        w.route = routeNumber;
        w.car = m_car;
        w.expeditor = m_expeditor;
        w.date = date;
        w.osn = QStringLiteral("Order 7");
        EXPECT_TRUE(storeRouteWaybillHeader(ctx(), w));
        for (int s : sales)
            EXPECT_TRUE(addToRouteWaybill(ctx(), w.number, s)) << ui().messages.value(0).text.toStdString();
        if (approve) {
            EXPECT_TRUE(approveRouteWaybill(ctx(), w.number)) << ui().messages.value(0).text.toStdString();
        }
        return w.number;
    }

    int m_agent = 0, m_expeditor = 0, m_car = 0, m_north = 0, m_south = 0, m_w1 = 0, m_w2 = 0, m_w3 = 0;
    QList<int> m_sales;
};

} // namespace orv::test
