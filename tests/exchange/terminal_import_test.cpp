#include "support/working_state_probe.h"
#include "exchange/terminal/inventory_file.h"
#include "exchange/terminal/terminal_export.h"
#include "exchange/terminal/terminal_import.h"

#include "documents/injected_failure.h"
#include "import/import_fixture.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "workstation/local_params.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

namespace orv::test {
namespace {

// The Android application's file as the terminal writes it: the persisted recordset's schema
// section with the four fields, then one row per record. No sample of the application's own
// exists; this one follows the field list the application is known to write (barcode,
// Description, Quantity, Price), with an attribute left out for an empty value.
QString terminalFileText(const QStringList& rows, const QString& head = QString())
{
    QString body;
    for (const QString& r : rows)
        body += QStringLiteral("\t\t<z:row %1/>\n").arg(r);
    return head + QStringLiteral(
                      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
                      "\txmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
                      "<s:Schema id='RowsetSchema'>\n"
                      "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n"
                      "\t\t<s:AttributeType name='barcode' rs:number='1' rs:write='true'>\n"
                      "\t\t\t<s:datatype dt:type='string' dt:maxLength='255' rs:precision='0'/>\n"
                      "\t\t</s:AttributeType>\n"
                      "\t\t<s:AttributeType name='Description' rs:number='2' rs:write='true'>\n"
                      "\t\t\t<s:datatype dt:type='string' dt:maxLength='255' rs:precision='0'/>\n"
                      "\t\t</s:AttributeType>\n"
                      "\t\t<s:AttributeType name='Quantity' rs:number='3' rs:write='true'>\n"
                      "\t\t\t<s:datatype dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'/>\n"
                      "\t\t</s:AttributeType>\n"
                      "\t\t<s:AttributeType name='Price' rs:number='4' rs:write='true'>\n"
                      "\t\t\t<s:datatype dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'/>\n"
                      "\t\t</s:AttributeType>\n"
                      "\t\t<s:extends type='rs:rowbase'/>\n"
                      "\t</s:ElementType>\n"
                      "</s:Schema>\n"
                      "<rs:data>\n\t<rs:insert>\n%1\t</rs:insert>\n</rs:data>\n"
                      "</xml>\n")
                      .arg(body);
}

void writeTerminalFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

QStringList inventoryTexts(const QList<inventory::Record>& records)
{
    QStringList out;
    for (const inventory::Record& r : records)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.barcode, r.description).arg(r.quantity).arg(r.price);
    return out;
}

// The reader takes the fields by name in any letter case, rows listed as inserted or not, and
// refuses what is not the terminal's file, reading no declaration and no entity.
TEST(InventoryFileTest, ReadsTheTerminalsFileAndRefusesTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("InventoryListFromTCD.xml"));
    struct Case {
        const char* name;
        QString text;
        QStringList records;
        QString problem;  // a part of the reason, empty for a file that is read
    };
    const QString entity = QStringLiteral("<!DOCTYPE xml [<!ENTITY e SYSTEM 'file:///etc/hostname'>]>\n");
    const QList<Case> cases{
        {"the terminal's file",
         terminalFileText({QStringLiteral("barcode='4820000000011' Description='Молоко &amp; &apos;сливки&apos;' Quantity='2.5' Price='40'"),
                      QStringLiteral("BARCODE='2000000000015' quantity='1'"), QStringLiteral("barcode='x' Description='' Quantity='' Price=' 1e2 '")}),
         {QStringLiteral("4820000000011|Молоко & 'сливки'|2.5|40"), QStringLiteral("2000000000015||1|0"), QStringLiteral("x||0|100")},
         {}},
        {"no record", terminalFileText({}), {}, {}},
        {"an external entity", terminalFileText({QStringLiteral("barcode='&e;' Quantity='1'")}, entity), {}, QStringLiteral("document type declaration")},
        {"a quantity with a comma", terminalFileText({QStringLiteral("barcode='1' Quantity='1,5'")}), {}, QStringLiteral("the Quantity \"1,5\" is not of its column's type")},
        {"a price that is no number", terminalFileText({QStringLiteral("barcode='1' Quantity='1' Price='ten'")}), {}, QStringLiteral("row 1")},
        {"not well-formed", QStringLiteral("<xml><rs:data>"), {}, QStringLiteral("line")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTerminalFile(path, c.text);
        const inventory::ReadResult r = inventory::read(path);
        EXPECT_EQ(inventoryTexts(r.records), c.records);
        if (c.problem.isEmpty())
            EXPECT_TRUE(r.problem.isEmpty()) << r.problem.toStdString();
        else
            EXPECT_TRUE(r.problem.contains(c.problem)) << r.problem.toStdString();
    }
    EXPECT_FALSE(inventory::read(dir.filePath(QStringLiteral("none.xml"))).problem.isEmpty());

    // What is written for the terminal reads back as it was.
    const QList<inventory::Record> sent{{QStringLiteral("4820000000011"), QStringLiteral("Чай <\"зелёный\"> & 'чёрный'"), 2.5, 12.35},
                                        {QString(), QString(), 0, 0}};
    inventory::write(path, sent);
    EXPECT_EQ(inventoryTexts(inventory::read(path).records), inventoryTexts(sent));
    EXPECT_THROW(inventory::write(dir.filePath(QStringLiteral("no folder/file.xml")), sent), Error);
}

// The import's fixture: a purchase invoice with one old line; milk (barcode 4820000000011,
// card price 40) with two batches at the department, 10 at 40 and 20 at 42; kefir (barcodes
// 4820000000028 and 4820000000035, card price 30) without stock. The rate is 40.
class TerminalImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_folder = tempPath() + QStringLiteral("/tcd");
        QDir().mkpath(m_folder);
        SetLocalParam(ctx(), QStringLiteral("PathToTCD"), m_folder);
        m_kefir = goods(QStringLiteral("Кефир"), {{"kat_number", m_dairy}, {"izmer_number", m_unit}, {"cena_rozn_sprav", 30}, {"cena_rozn_sprav_dol", 0.75}});
        for (const char* code : {"4820000000028", "4820000000035"})
            insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{"tovar_number", m_kefir}, {"tovar_bar_code", code}});
        m_batches.insert(batch(m_milk, 10, 40, 1), QStringLiteral("small"));
        m_batches.insert(batch(m_milk, 20, 42, 1.05), QStringLiteral("big"));
        m_doc = document(DocType::PurchaseInvoice);
        line(m_doc, m_milk, 99);
        ui().clear();
    }
    void setKind(const char* type) { SetLocalParam(ctx(), QStringLiteral("TCDType"), QString::fromLatin1(type)); }
    QString filePath() const { return m_folder + QStringLiteral("/InventoryListFromTCD.xml"); }

    // The serial terminal: sends the scans, after `during` has run.
    tcd::Transfer terminal(const QList<QPair<QByteArray, double>>& scans, std::function<void()> during = {})
    {
        tcd::Transfer t;
        t.read = [this, scans, during](const tcd::Exchange::Store& store) {
            ++m_transfers;
            if (during)
                during();
            for (const auto& [code, kol] : scans)
                store(code, kol);
        };
        t.write = [this](const QList<tcd::OutgoingRow>& rows) { m_sent = rows; };
        return t;
    }

    // The lines: goods, batch, kol, kol_after, new_rest, retail prices in both currencies.
    QStringList lines()
    {
        QStringList out;
        Cursor q = db().query(QStringLiteral("select t.tovar_name, l.reestr_number, l.kol, l.kol_after, l.new_rest, l.cena_rozn, l.cena_dol"
                                             " from list l join tovar t on t.tovar_number=l.tovar_number where l.nakl_number=? order by l.list_number"),
                              {m_doc});
        while (q.next()) {
            QStringList cells{q.value(0).toString(), m_batches.value(q.value(1).toInt(), q.value(1).toString())};
            for (int i = 2; i < 7; ++i)
                cells << valueText(q.value(i));
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    // Each goods item's name, category and barcodes.
    QStringList catalogue()
    {
        QStringList out;
        Cursor q = db().query(QStringLiteral("select t.tovar_name, k.kat_name, t.cena_rozn_sprav, t.cena_rozn_sprav_dol, c.tovar_bar_code from tovar t"
                                             " join kat k on k.kat_number=t.kat_number left join tovar_code c on c.tovar_number=t.tovar_number"
                                             " order by t.tovar_number, c.tovar_code_number"));
        while (q.next())
            out << QStringLiteral("%1 (%2) %3 %4 %5")
                       .arg(q.value(0).toString(), q.value(1).toString(), valueText(q.value(2)), valueText(q.value(3)), q.value(4).toString());
        return out;
    }

    QString m_folder;
    int m_kefir = 0;
    int m_doc = 0;
    int m_transfers = 0;
    QHash<int, QString> m_batches;
    QList<tcd::OutgoingRow> m_sent;
};

// The lines each kind of document gets from each kind of terminal.
TEST_P(TerminalImportTest, LinesPerDocumentType)
{
    struct Case {
        const char* name;
        DocType type;
        const char* terminalType;
        QList<QPair<QByteArray, double>> scans;  // the serial terminal's
        QStringList fileRows;                    // the Android application's
        QStringList lines;
        QList<int> messages;
    };
    const QString item = TranslateWord(ctx(), QStringLiteral("Goods Item")) + QLatin1Char(' ');
    const QList<Case> cases{
        // A record sent twice counts once; scans of one item add up; each unknown barcode is a
        // product of its own; a total that is not positive gives no line, one below zero with
        // a word.
        {"purchase invoice, serial terminal",
         DocType::PurchaseInvoice,
         "CipherLab 8001",
         {{"4820000000011", 2}, {"2000000000015", 1}, {"4820000000011", 2}, {"4820000000011", 3}, {"2000000000022", 4}, {"2000000000015", 1},
          {"2000000000039", 1}, {"4820000000028", 1}, {"4820000000035", -2}},
         {},
         {QStringLiteral("Молоко 1 л 0 5 0 0 40 1"), item + QStringLiteral("2000000000015 0 1 0 0 0 0"), item + QStringLiteral("2000000000022 0 4 0 0 0 0"),
          item + QStringLiteral("2000000000039 0 1 0 0 0 0")},
         {Msg::TcdNegativeTotal}},
        // The file's price replaces the card's; an unknown barcode finds the goods item of its
        // name (letter case ignored) but never one its name matches as a pattern.
        {"purchase invoice, Android file",
         DocType::PurchaseInvoice,
         "google android",
         {},
         {QStringLiteral("barcode='4820000000011' Description='Молоко 1 л' Quantity='2' Price='50'"),
          QStringLiteral("barcode='4820000000011' Description='Молоко 1 л' Quantity='2' Price='50'"),
          QStringLiteral("barcode='2000000000046' Description='КЕФИР' Quantity='3' Price='36'"),
          QStringLiteral("barcode='2000000000053' Description='Молоко%' Quantity='1'"),
          QStringLiteral("barcode='2000000000060' Description='Сметана' Quantity='0' Price='9'")},
         {QStringLiteral("Молоко 1 л 0 2 0 0 50 1.250000"), QStringLiteral("Кефир 0 3 0 0 36 0.900000"), QStringLiteral("Молоко% 0 1 0 0 0 0")},
         {}},
        // A correction act counts against the largest batch at its prices, whatever the file's;
        // scans that take back more than they counted (5 taken back, 1 counted) count nothing.
        {"correction act, Android file",
         DocType::Correction,
         "Google Android",
         {},
         {QStringLiteral("barcode='4820000000011' Description='Молоко 1 л' Quantity='7' Price='99'"),
          QStringLiteral("barcode='4820000000011' Description='Молоко' Quantity='-5'"), QStringLiteral("barcode='4820000000011' Description='Молоко' Quantity='1'"),
          QStringLiteral("barcode='4820000000028' Description='Кефир' Quantity='1' Price='5'"),
          QStringLiteral("barcode='2000000000015' Description='Новое' Quantity='1' Price='5'")},
         {QStringLiteral("Молоко 1 л big 20 7 13 42 1.050000")},
         {Msg::TcdNegativeTotal, Msg::TcdNoBatch, Msg::TcdBarcodeUnknown}},
        // Other documents take the batch's prices, or the scanned one when there is one.
        {"sales invoice, serial terminal", DocType::SalesInvoice, "CipherLab 8001", {{"4820000000011", 2}}, {},
         {QStringLiteral("Молоко 1 л big 2 0 0 42 1.050000")}, {}},
        {"a terminal type written with blanks around", DocType::SalesInvoice, " cipherlab 8001 ", {{"4820000000011", 2}}, {},
         {QStringLiteral("Молоко 1 л big 2 0 0 42 1.050000")}, {}},
        {"transfer, Android file", DocType::TransferIssue, "Google Android", {},
         {QStringLiteral("barcode='4820000000011' Description='Молоко 1 л' Quantity='4' Price='44'")},
         {QStringLiteral("Молоко 1 л big 4 0 0 44 1.100000")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        db().execute(QStringLiteral("update nakl set nakl_type=? where nakl_number=?"), {code(c.type), m_doc});
        setKind(c.terminalType);
        writeTerminalFile(filePath(), terminalFileText(c.fileRows));
        ASSERT_TRUE(TCDImportOpen(ctx(), m_doc, terminal(c.scans)));
        EXPECT_TEXTS(lines(), c.lines);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_FALSE(reported(QStringLiteral("TCDImportOpen")));
        if (c.type == DocType::PurchaseInvoice && !c.scans.isEmpty()) {
            // Each new goods item sits in the import category with its own barcode.
            const QString category = TranslateWord(ctx(), QStringLiteral("TCD Import"));
            const QStringList made = catalogue().filter(QStringLiteral("(%1)").arg(category));
            EXPECT_TEXTS(made, (QStringList{item + QStringLiteral("2000000000015 (%1) 0 0 2000000000015").arg(category),
                                            item + QStringLiteral("2000000000022 (%1) 0 0 2000000000022").arg(category),
                                            item + QStringLiteral("2000000000039 (%1) 0 0 2000000000039").arg(category)}));
        }
        if (c.type == DocType::PurchaseInvoice && c.scans.isEmpty()) {
            // Kefir takes the new barcode and the file's price; the pattern made an item of its own.
            const QStringList all = catalogue();
            EXPECT_TRUE(all.contains(QStringLiteral("Кефир (Молочные) 36 0.900000 2000000000046"))) << shown(all);
            EXPECT_TRUE(all.contains(QStringLiteral("Молоко% (") + TranslateWord(ctx(), QStringLiteral("TCD Import")) + QStringLiteral(") 0 0 2000000000053")))
                << shown(all);
            EXPECT_TRUE(all.contains(QStringLiteral("Молоко 1 л (Молочные) 40 1 4820000000011"))) << shown(all);
        }
    }
}

// Each refusal comes before anything is written, most before the terminal is even asked, and
// leaves the document's lines and the catalogue as they were.
TEST_P(TerminalImportTest, RefusalsLeaveTheDocumentAsItWas)
{
    struct Case {
        const char* name;
        const char* terminalType;
        std::function<void()> arrange;
        QList<QPair<QByteArray, double>> scans;
        std::function<void()> during;
        QList<int> messages;
        int transfers;
    };
    const QList<QPair<QByteArray, double>> milk{{"4820000000011", 2}};
    const auto approve = [this] { db().execute(QStringLiteral("update nakl set utv=1, doc_number='A-7' where nakl_number=?"), {m_doc}); };
    const QList<Case> cases{
        {"approved", "CipherLab 8001", approve, milk, {}, {Msg::AddGoodsDocumentApproved}, 0},
        {"no such document", "CipherLab 8001", [this] { m_doc += 1000; }, milk, {}, {Msg::AddGoodsDocumentNotFound}, 0},
        {"no right to edit", "CipherLab 8001", [this] { db().execute(QStringLiteral("update user_rights set \"01edit\"=0")); }, milk, {},
         {Msg::NoRightToEditDocument}, 0},
        {"unknown terminal", "Zebra", {}, milk, {}, {Msg::TcdUnknownType}, 0},
        {"no file", "Google Android", [this] { QFile::remove(filePath()); }, {}, {}, {Msg::FileNotFound}, 0},
        {"a file with a declaration", "Google Android",
         [this] { writeTerminalFile(filePath(), terminalFileText({}, QStringLiteral("<!DOCTYPE xml [<!ENTITY a 'aaaa'>]>"))); }, {}, {}, {Msg::TcdFileUnreadable}, 0},
        {"nothing scanned", "CipherLab 8001", {}, {}, {}, {Msg::TcdNothingScanned}, 1},
        {"nothing positive for a purchase", "CipherLab 8001", {}, {{"4820000000011", 0}}, {}, {Msg::TcdNothingScanned}, 1},
        {"a total below zero", "CipherLab 8001", {}, {{"4820000000011", -5}, {"4820000000011", 1}}, {}, {Msg::TcdNegativeTotal}, 1},
        {"new goods without the catalogue right", "CipherLab 8001",
         [this] { db().execute(QStringLiteral("update \"user\" set tovar_sprav=0 where user_number=?"), {m_user}); }, {{"2000000000015", 1}}, {},
         {Msg::NoRightToEditGoods}, 1},
        {"approved while the terminal sent", "CipherLab 8001", {}, milk, approve, {Msg::AddGoodsDocumentApproved}, 1},
        // Numbers no stock can hold are refused alike on every engine.
        {"a quantity nan", "CipherLab 8001", {}, {{"4820000000011", 1}, {"4820000000011", std::nan("")}}, {}, {Msg::TcdQuantityRefused}, 1},
        {"an infinite quantity", "CipherLab 8001", {}, {{"4820000000011", -std::numeric_limits<double>::infinity()}}, {}, {Msg::TcdQuantityRefused}, 1},
        {"an absurd quantity in the file", "Google Android",
         [this] { writeTerminalFile(filePath(), terminalFileText({QStringLiteral("barcode='4820000000011' Quantity='1e308' Price='40'")})); }, {}, {},
         {Msg::TcdQuantityRefused}, 0},
        {"an absurd price in the file", "Google Android",
         [this] { writeTerminalFile(filePath(), terminalFileText({QStringLiteral("barcode='4820000000011' Quantity='1' Price='1e300'")})); }, {}, {},
         {Msg::TcdPriceRefused}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_transfers = 0;
        setKind(c.terminalType);
        writeTerminalFile(filePath(), terminalFileText({QStringLiteral("barcode='4820000000011' Quantity='1'")}));
        if (c.arrange)
            c.arrange();
        const QStringList goodsBefore = catalogue();
        EXPECT_FALSE(TCDImportOpen(ctx(), m_doc, terminal(c.scans, c.during)));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(m_transfers, c.transfers);
        EXPECT_EQ(count(QStringLiteral("list")), 1);
        EXPECT_EQ(catalogue(), goodsBefore);
        EXPECT_FALSE(reported(QStringLiteral("TCDImportOpen")));
    }
    // The messages name what was refused.
    TearDown();
    SetUp();
    setKind("Google Android");
    QFile::remove(filePath());
    TCDImportOpen(ctx(), m_doc, terminal({}));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages.first().params, QStringList{QDir::toNativeSeparators(filePath())});
    ui().clear();
    approve();
    TCDImportOpen(ctx(), m_doc, terminal({}));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages.first().params, QStringList{QStringLiteral("A-7")});
    ui().clear();
    db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {m_doc});
    setKind("CipherLab 8001");
    TCDImportOpen(ctx(), m_doc, terminal({{"4820000000011", 1e308}}));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages.first().params,
              (QStringList{QStringLiteral("4820000000011"), QStringLiteral("1e+308"), QStringLiteral("is beyond 1000000000000")}));
}

// A failure while the lines are written undoes them all, the goods items made with them too.
TEST_P(TerminalImportTest, AFailureInTheMiddleChangesNothing)
{
    refuseInserts(db(), QStringLiteral("list"), QStringLiteral("kol"), 3);
    const int category = ctx().activeKatNumber();
    const QStringList goodsBefore = catalogue();
    EXPECT_FALSE(TCDImportOpen(ctx(), m_doc, terminal({{"2000000000015", 1}, {"4820000000011", 3}})));
    EXPECT_TRUE(reported(QStringLiteral("TCDImportOpen")));
    EXPECT_TEXTS(lines(), QStringList{QStringLiteral("Молоко 1 л 0 99 0 0 10 10")});
    EXPECT_EQ(catalogue(), goodsBefore);
    EXPECT_EQ(ctx().activeKatNumber(), category);
}

// One record per barcode, name and price of the lines, in the order of the lines; a goods
// item without a barcode sends nothing.
TEST_P(TerminalImportTest, ExportSendsOneRecordPerBarcode)
{
    const int water = goods(QStringLiteral("Вода"), {{"kat_number", m_dairy}, {"izmer_number", m_unit}});
    line(m_doc, m_kefir, 1, 30);
    line(m_doc, water, 5, 8);
    line(m_doc, m_milk, 1, 10);
    line(m_doc, m_milk, 2, 12.5);
    const QStringList expected{QStringLiteral("4820000000011|Молоко 1 л|100|10"), QStringLiteral("4820000000028|Кефир|1|30"),
                               QStringLiteral("4820000000035|Кефир|1|30"), QStringLiteral("4820000000011|Молоко 1 л|2|12.5")};

    setKind("Google Android");
    const QString path = m_folder + QStringLiteral("/InventoryListToTCD.xml");
    writeTerminalFile(path, QStringLiteral("an older file"));
    ASSERT_TRUE(TCDExportOpen(ctx(), m_doc, terminal({})));
    EXPECT_EQ(inventoryTexts(inventory::read(path).records), expected);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::TcdFileWritten});
    EXPECT_EQ(ui().messages.first().params, QStringList{QDir::toNativeSeparators(path)});

    setKind("CipherLab 8001");
    ASSERT_TRUE(TCDExportOpen(ctx(), m_doc, terminal({})));
    QList<inventory::Record> sent;
    for (const tcd::OutgoingRow& r : m_sent)
        sent << inventory::Record{QString::fromLatin1(r.barcode), decodeText(r.name, QStringLiteral("WINDOWS-1251")), 0, r.price};
    QStringList withoutQuantity;
    for (QString e : expected)
        withoutQuantity << e.section(QLatin1Char('|'), 0, 1) + QStringLiteral("|0|") + e.section(QLatin1Char('|'), 3);
    EXPECT_EQ(inventoryTexts(sent), withoutQuantity);

    // A folder that is not there is an error naming the file; nothing is written.
    setKind("Google Android");
    SetLocalParam(ctx(), QStringLiteral("PathToTCD"), m_folder + QStringLiteral("/missing"));
    EXPECT_FALSE(TCDExportOpen(ctx(), m_doc, terminal({})));
    EXPECT_TRUE(reported(QStringLiteral("TCDExportOpen")));
}

ORV_ON_BOTH_ENGINES(TerminalImportTest);

} // namespace
} // namespace orv::test
