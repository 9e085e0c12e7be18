#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>

#include "common/documents/doc_numbering.h"
#include "exchange/orvdoc/orvdoc_import.h"
#include "posting/waybills/receipt_approval.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"
#include "workstation/text_codec.h"

namespace orv::test {

using Values = QList<QPair<QString, QString>>;

// One Document of an exchange file: its elements, then its lines.
struct Doc {
    Values values;
    QList<Values> lines;
};


// A shop-server workstation on a database whose stock a real receipt brought in: 10 of tea at
// the department, bought at 8 and sold at 20. Its exchange folder has "arh" and "err"; its
// messages go to the server log.
class ShopServerTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setShopServerMode(true);
        m_exchange = tempPath() + QStringLiteral("/exchange");
        QDir().mkpath(m_exchange + QStringLiteral("/arh"));
        QDir().mkpath(m_exchange + QStringLiteral("/err"));
        SetLocalParam(ctx(), QStringLiteral("PathForImportCashChecks"), m_exchange);
        m_tea = goods(QStringLiteral("Tea"));
        m_sugar = goods(QStringLiteral("Sugar"));
        const int doc = document(DocType::PurchaseInvoice);
        line(doc, m_tea, 10, 20, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, true, false}); }));
        m_batch = scalar(QStringLiteral("select reestr_number from reestr where tovar_number = ?"), {m_tea}).toInt();
        ASSERT_GT(m_batch, 0);
    }

    // A file of the exchange folder, written in Windows-1251.
    void put(const QString& name, const QString& text)
    {
        QFile f(m_exchange + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeText(text, QStringLiteral("WINDOWS-1251")));
    }
    void putBytes(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_exchange + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Where a file of that name is: "arh", "err", "here" (the exchange folder) or "gone".
    QString where(const QString& name) const
    {
        QStringList places;
        for (const char* sub : {"arh/", "err/", ""})
            if (QFile::exists(m_exchange + QLatin1Char('/') + QLatin1String(sub) + name))
                places << (*sub ? QString::fromLatin1(sub).chopped(1) : QStringLiteral("here"));
        return places.isEmpty() ? QStringLiteral("gone") : places.join(QLatin1Char('+'));
    }
    // The texts of the server log's lines since the last call.
    QStringList log()
    {
        QFile f(ctx().paths().dataFile(QStringLiteral("orv2_server.log")));
        QStringList out;
        if (f.open(QIODevice::ReadWrite)) {
            for (const QString& line : decodeText(f.readAll(), QStringLiteral("WINDOWS-1251")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                out << line.section(QLatin1Char(';'), 2);
            f.resize(0);
        }
        return out;
    }
    static bool logHas(const QStringList& log, const QString& text)
    {
        for (const QString& line : log)
            if (line.contains(text))
                return true;
        return false;
    }

    // The rows the imports write, by the columns that tell them apart.
    Snapshot rows()
    {
        const QList<QPair<QString, QStringList>> kept{
            {QStringLiteral("nakl"), {QStringLiteral("nakl_type"), QStringLiteral("doc_number"), QStringLiteral("utv"), QStringLiteral("sum_rozn")}},
            {QStringLiteral("list"), {QStringLiteral("tovar_number"), QStringLiteral("reestr_number"), QStringLiteral("kol")}},
            {QStringLiteral("reestr"), {QStringLiteral("tovar_number"), QStringLiteral("kol")}},
            {QStringLiteral("import_key"), {QStringLiteral("file_name"), QStringLiteral("part")}},
        };
        Snapshot out;
        for (const auto& [table, columns] : kept) {
            QStringList ignored;
            for (const QString& c : db().tableColumns(table))
                if (!columns.contains(c, Qt::CaseInsensitive))
                    ignored << c;
            out.insert(snapshot(db(), {table}, ignored));
        }
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    QString nextSaleNumber() { return GetNewDocNumber(ctx(), code(DocType::SalesInvoice), false, m_department); }
    double teaStock() { return scalar(QStringLiteral("select kol from reestr where reestr_number = ?"), {m_batch}).toDouble(); }
    static QString n(double v) { return QString::number(v, 'f', 6); }

    // A cash-check file: the header's ten values, then one goods line per text.
    QString grr(const QString& tags = QString(), double paid = 40, const QStringList& lines = {}, int point1 = 0, int point2 = 0, int article = 0,
                int user = 0)
    {
        const QString date = today().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QString text = QStringLiteral("%1,%2,%3,%3,%4,%5,desk 1,%6,False,\"%7\"\r\n")
                           .arg(point1 ? point1 : m_department)
                           .arg(point2 ? point2 : m_partner)
                           .arg(date)
                           .arg(article ? article : m_article)
                           .arg(user ? user : m_user)
                           .arg(paid)
                           .arg(tags);
        for (const QString& l : lines.isEmpty() ? QStringList{grrLine(2)} : lines)
            text += l + QStringLiteral("\r\n");
        return text;
    }
    QString grrLine(double kol, int batch = -1, const QString& name = QStringLiteral("Tea"))
    {
        return QStringLiteral("1,0,%1,\"%2\",x,%3,20").arg(batch < 0 ? m_batch : batch).arg(name).arg(kol);
    }

    // A Document of an exchange file: the elements every document needs, `more` in place of
    // its namesakes (the text "<absent>" leaves an element out), and its lines.
    Doc doc(const QString& id, int type, int status, const Values& more = {}, const QList<Values>& lines = {})
    {
        Values v{{QStringLiteral("DocumentType"), QString::number(type)},
                 {QStringLiteral("PaymentMethod"), QStringLiteral("1")},
                 {QStringLiteral("Id"), id},
                 {QStringLiteral("DocumentNumber"), QStringLiteral("N-") + id},
                 {QStringLiteral("DepartmentId"), QString::number(m_department)},
                 {QStringLiteral("TransactionTypeId"), QString::number(m_article)},
                 {QStringLiteral("ContractorId"), QString::number(m_partner)},
                 // The day after the receipt: the posting date keeps its date alone.
                 {QStringLiteral("DateOfApprove"), today().addDays(1).toString(Qt::ISODate)},
                 {QStringLiteral("DateOfCreate"), today().toString(Qt::ISODate)},
                 {QStringLiteral("Status"), QString::number(status)},
                 {QStringLiteral("Amount"), QStringLiteral("40")},
                 {QStringLiteral("AmountPaid"), QStringLiteral("0")}};
        v = merged(v, more);
        v.erase(std::remove_if(v.begin(), v.end(), [](const auto& p) { return p.second == QLatin1String("<absent>"); }), v.end());
        return {v, lines};
    }
    // A line of tea.
    Values docLine(double kol, const Values& more = {})
    {
        Values l{{QStringLiteral("GoodId"), QString::number(m_tea)},
                 {QStringLiteral("Quantity"), QString::number(kol)},
                 {QStringLiteral("SalePrice"), QStringLiteral("20")},
                 {QStringLiteral("PurchasePrice"), QStringLiteral("8")}};
        return merged(l, more);
    }
    // The values with those of `more` in place of their namesakes, the others added.
    static Values merged(Values v, const Values& more)
    {
        for (const auto& [name, value] : more) {
            auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == name; });
            if (it != v.end())
                it->second = value;
            else
                v.append({name, value});
        }
        return v;
    }
    // The exchange file of the documents.
    static QString xml(const QList<Doc>& docs)
    {
        QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfDocument>\n");
        for (const Doc& d : docs) {
            out += QStringLiteral("  <Document>\n");
            for (const auto& [name, value] : d.values)
                out += QStringLiteral("    <%1>%2</%1>\n").arg(name, value.toHtmlEscaped());
            out += QStringLiteral("    <Detail>\n");
            for (const Values& l : d.lines) {
                out += QStringLiteral("      <DocumentDetail>");
                for (const auto& [name, value] : l)
                    out += QStringLiteral("<%1>%2</%1>").arg(name, value);
                out += QStringLiteral("</DocumentDetail>\n");
            }
            out += QStringLiteral("    </Detail>\n  </Document>\n");
        }
        return out + QStringLiteral("</ArrayOfDocument>\n");
    }
    // Puts the exchange file into the folder and imports it.
    ImportOutcome import(const QString& file, const QString& text)
    {
        putBytes(file, text.toUtf8());
        return ImportOrvDocFile(ctx(), m_exchange, file);
    }

    QString m_exchange;
    int m_tea = 0;
    int m_sugar = 0;
    int m_batch = 0;
};

} // namespace orv::test
