/*
 * Checks the text file written for a cash register: the form of its numbers, its header and lines,
 * its code page, and when it is written at all. A file object collects lines and puts them on disk
 * only at commit(), so the tests read the file back from the data folder and compare its bytes.
 */
#include "posting/waybills/cash_register_file.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"
#include "workstation/text_codec.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

class CashRegisterFileTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lines carry a date in the system's short format and a time, so the locale and the
        // clock are pinned to make the output the same on any machine and day.
        ctx().setSystemLocale(QLocale(QLocale::Russian, QLocale::Russia));
        ctx().setClock([] { return QDateTime(QDate(2024, 3, 12), QTime(10, 15, 7)); });
        const int pcs = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
        m_coffee = goods(QStringLiteral("Coffee"), {{QStringLiteral("izmer_number"), pcs}});
    }
    QString path() { return ctx().paths().dataFile(QStringLiteral("in_chk.txt")); }
    // A file that cannot be opened gives "(none)", which sets it apart from one that exists but is
    // empty.
    QByteArray contents()
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    int m_coffee = 0;
};

// The first place belongs to the sign, a blank or a minus. A fraction below 1 drops its leading
// zero, so 0.25 becomes " .25" and -0.25 becomes "-.25". A third is cut to 15 digits.
TEST_P(CashRegisterFileTest, NumbersAreWrittenAsTheDriverReadsThem)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, " 0"}, {2, " 2"}, {4.5, " 4.5"}, {0.25, " .25"}, {-0.25, "-.25"}, {1234.5, " 1234.5"}, {-3, "-3"}, {1.0 / 3, " .333333333333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(cashRegisterNumber(c.value), QLatin1String(c.text)) << c.value;
}

TEST_P(CashRegisterFileTest, TheFileHoldsTheHeaderAndOneLinePerDocumentLineInTheCodePage)
{
    const QString date = QLocale(QLocale::Russian, QLocale::Russia).toString(QDate(2024, 3, 12), QLocale::ShortFormat);
    CashRegisterFile file(ctx(), 5, QStringLiteral("1042"), 9);
    file.addLine(m_coffee, 2, 4.5);
    // The semicolon and the line break would split the record, so each such character becomes a
    // blank. Together with the blank already there, "; " turns into two blanks, as does the pair
    // \r\n.
    file.addLine(goods(QStringLiteral("Чай; чёрный\r\nлист")), 0.25, 1234.5);   // no unit
    file.commit();
    // Two blanks stand before a positive number: one follows the separator, the other is the
    // number's own place for a sign. The second article is expected at m_coffee + 1, so no other
    // goods may be created between the two.
    const QString expected = QStringLiteral("user_number; doc_number; tovar_number; tovar_name; izmer_name; kol; cena; comment; otdel; gruppa; nalog; date_chk;"
                                            " time_chk; summa_opl\r\n"
                                            "5; 1042; %1; Coffee; pcs;  2;  4.5;;1;1;1; %3; 10:15:07;  9\r\n"
                                            "5; 1042; %2; Чай  чёрный  лист; ;  .25;  1234.5;;1;1;1; %3; 10:15:07;  9\r\n")
                                 .arg(m_coffee)
                                 .arg(m_coffee + 1)
                                 .arg(date);
    const QByteArray written = contents();
    EXPECT_EQ(written, encodeText(expected, QStringLiteral("WINDOWS-1251")));
    // The Cyrillic letters would take two bytes each in UTF-8, so equal sizes show that a
    // single-byte code page was used.
    EXPECT_EQ(written.size(), expected.size());   // one byte a letter
    EXPECT_EQ(written.split('\n').at(2).count(';'), 13);   // the name stays one field
}

TEST_P(CashRegisterFileTest, AFileNeverCommittedLeavesThePreviousOne)
{
    {
        // The inner blocks end each object's life before the file is read, so whatever its
        // destructor does is already included in the comparison.
        CashRegisterFile file(ctx(), 1, QString(), 3);
        file.addLine(m_coffee, 1, 3);
        file.commit();
    }
    const QByteArray committed = contents();
    EXPECT_TRUE(committed.contains("1; ; "));   // an empty number is an empty field
    {
        CashRegisterFile failed(ctx(), 2, QStringLiteral("7"), 5);
        failed.addLine(m_coffee, 1, 5);
    }
    EXPECT_EQ(contents(), committed);
}

// Both conditions are needed: a fiscal approval before ShopMode is set gives false, and so does a
// non-fiscal one after it is set.
TEST_P(CashRegisterFileTest, OnlyAFiscalApprovalInShopModeWritesIt)
{
    EXPECT_FALSE(CashRegisterFile::wanted(ctx(), true));
    SetLocalParam(ctx(), QStringLiteral("ShopMode"), true);
    EXPECT_TRUE(CashRegisterFile::wanted(ctx(), true));
    EXPECT_FALSE(CashRegisterFile::wanted(ctx(), false));
}

ORV_ON_BOTH_ENGINES(CashRegisterFileTest);

} // namespace
