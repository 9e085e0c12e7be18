#pragma once
#include <QVariantMap>

#include "db/recordset.h"
#include "support/posting_fixture.h"
#include "waybill/outgoing_header.h"
#include "waybill/outgoing_lines.h"

namespace orv::test {

// An outgoing waybill of the fixture's department with its header record and lines opened as
// the window opens them; goods with a card and a batch at the department.
class OutgoingTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_doc = document(DocType::SalesInvoice);
    }

    // The header record of the document, as the window holds it.
    HeaderAccess& header(int doc = 0)
    {
        m_headerRecord = std::make_unique<Recordset>();
        m_headerRecord->open(db(), QStringLiteral("select * from nakl where nakl_number=?"), {doc ? doc : m_doc}, LockType::Optimistic);
        m_header = std::make_unique<RecordsetHeader>(*m_headerRecord);
        return *m_header;
    }
    void setHeader(const QString& column, const QVariant& value, int doc = 0)
    {
        db().execute(QStringLiteral("update nakl set %1=? where nakl_number=?").arg(column), {value, doc ? doc : m_doc});
    }
    Recordset& lines(int doc = 0)
    {
        m_lines = openOutgoingLines(ctx(), doc ? doc : m_doc);
        return *m_lines;
    }
    // A new line of the document, not saved, on the batch.
    Recordset& newLine(int reestr = 0)
    {
        Recordset& rs = lines();
        rs.addNew();
        rs.setValue(QStringLiteral("nakl_number"), m_doc);
        rs.setValue(QStringLiteral("reestr_number"), reestr);
        return rs;
    }
    // Goods (any discount allowed unless the card says otherwise) with a batch here.
    int goodsWithBatch(const QString& name, double kol, double price, double priceDol, const QVariantMap& card = {}, const QVariantMap& more = {})
    {
        QVariantMap c{{QStringLiteral("discount_limitation"), 1.0}};
        for (auto it = card.cbegin(); it != card.cend(); ++it)
            c.insert(it.key(), it.value());
        m_goods = goods(name, c);
        return batch(m_goods, kol, price, priceDol, more);
    }
    double num(const Recordset& rs, const char* column) const { return rs.value(QLatin1String(column)).toDouble(); }

    int m_doc = 0;
    int m_goods = 0;
    std::unique_ptr<Recordset> m_headerRecord;
    std::unique_ptr<RecordsetHeader> m_header;
    RecordsetPtr m_lines;
};

} // namespace orv::test
