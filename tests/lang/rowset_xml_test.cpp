/*
 * Exercises reading and saving of XML rowsets through real files in a temporary folder. Input
 * written by hand shows what readRowsetXml accepts or refuses by itself, while rowsets sent
 * through saveRowsetXml and back show that writer and reader agree. The saved text is also
 * inspected between the two calls, because a writer and reader that shared a mistake would still
 * round-trip. Values are addressed by position: the index into a row is the index into the column
 * list.
 */
#include "lang/rowset_xml.h"

#include "db/error.h"
#include "db/value.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

TEST(RowsetXml, ReadsAFileSavedByAnotherProgram)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TTMsg.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'
	xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'
	xmlns:rs='urn:schemas-microsoft-com:rowset'
	xmlns:z='#RowsetSchema'>
<s:Schema id='RowsetSchema'>
	<s:ElementType name='row' content='eltOnly' rs:updatable='true'>
		<s:AttributeType name='ttm_number' rs:number='1' rs:basetable='trans_table_msg' rs:basecolumn='ttm_number' rs:keycolumn='true' rs:autoincrement='true'>
			<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true' rs:maybenull='false'/>
		</s:AttributeType>
		<s:AttributeType name='code_msg' rs:number='2' rs:nullable='true' rs:write='true'>
			<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='c2' rs:name='lng msg' rs:number='3' rs:nullable='true' rs:write='true'>
			<s:datatype dt:type='string' dt:maxLength='536870910' rs:long='true'/>
		</s:AttributeType>
		<s:AttributeType name='msg_off' rs:number='4' rs:nullable='true' rs:write='true'>
			<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='when' rs:number='5' rs:nullable='true' rs:write='true'>
			<s:datatype dt:type='dateTime' rs:dbtype='variantdate' dt:maxLength='16' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:extends type='rs:rowbase'/>
	</s:ElementType>
</s:Schema>
<rs:data>
	<z:row ttm_number='4' code_msg='233' c2='Line &#x0A;two &amp; &apos;q&apos;' msg_off='True' when='2004-02-29T13:05:00'/>
	<z:row ttm_number='5' code_msg='234' msg_off='False'/>
</rs:data>
</xml>)");
    // Closing flushes the buffered text, so the reader, which opens the path itself, finds the
    // whole document.
    f.close();

    const XmlRowset rows = readRowsetXml(path);
    ASSERT_EQ(rows.columns.size(), 5);
    // The attribute is called c2 in the rows because an XML attribute name can't hold a space;
    // rs:name carries the real column name. The reader must report "lng msg" yet still look up the
    // values under c2.
    EXPECT_EQ(rows.columns[2].name, QStringLiteral("lng msg"));
    EXPECT_EQ(rows.columns[2].type, ColumnType::Memo);
    // The declared type is plain int here, as it is for code_msg; what sets this column apart as
    // Identity is its schema attributes, such as rs:autoincrement.
    EXPECT_EQ(rows.columns[0].type, ColumnType::Identity);
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0][1], QVariant(233));
    EXPECT_EQ(rows.rows[0][2].toString(), QStringLiteral("Line \ntwo & 'q'"));
    // Flags come back as the numbers 1 and 0, not as booleans: 'True' in the first row gives 1 and
    // 'False' in the second gives 0.
    EXPECT_EQ(rows.rows[0][3], QVariant(1));
    EXPECT_EQ(rows.rows[0][4].toDateTime(), QDateTime(QDate(2004, 2, 29), QTime(13, 5)));
    // The second row has no c2 attribute at all, and a left-out attribute means null.
    EXPECT_TRUE(isNullValue(rows.rows[1][2]));
    EXPECT_EQ(rows.rows[1][3], QVariant(0));
}

TEST(RowsetXml, WritesTheRowsetFormatAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xml"));
    XmlRowset rows;
    rows.columns = {{QStringLiteral("ttw_number"), ColumnType::Identity, 0, true},
                    {QStringLiteral("lng_word"), ColumnType::Text, 255, false},
                    {QStringLiteral("flag"), ColumnType::Flag, 0, false},
                    {QStringLiteral("price"), ColumnType::Double, 0, false}};
    // The first text holds what XML escaping has to protect. A parser turns a bare tab or line
    // break inside an attribute into a space, so these must be written as character references to
    // survive. The second row has an empty text and the third a null, two values that must stay
    // distinct.
    rows.rows << QVariantList{1, QStringLiteral("a\r\nb\t'\"<&>"), 1, 2.5} << QVariantList{2, QString(""), 0, nullValue()}
              << QVariantList{3, nullValue(), nullValue(), 1e-9};
    saveRowsetXml(rows, QStringLiteral("trans_table_word"), path);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("xmlns:z=\"#RowsetSchema\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<s:AttributeType name=\"ttw_number\" rs:number=\"1\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("dt:type=\"boolean\"")));
    // Row 3 shows both rules at once: its null lng_word and flag are left out, and 1e-9 is written
    // as 1e-09 without being rounded to zero.
    EXPECT_TRUE(text.contains(QStringLiteral("<z:row ttw_number=\"3\" price=\"1e-09\"/>")));

    const XmlRowset back = readRowsetXml(path);
    ASSERT_EQ(back.rows.size(), 3);
    EXPECT_EQ(back.rows[0][1].toString(), QStringLiteral("a\r\nb\t'\"<&>"));
    EXPECT_EQ(back.rows[0][2], QVariant(1));
    EXPECT_EQ(back.rows[0][3].toDouble(), 2.5);
    EXPECT_EQ(back.rows[1][1], QVariant(QString("")));
    // An empty text is written as an empty attribute, so it must not come back as the null that a
    // left-out attribute stands for.
    EXPECT_FALSE(isNullValue(back.rows[1][1]));
    EXPECT_TRUE(isNullValue(back.rows[2][1]));
    EXPECT_TRUE(isNullValue(back.rows[2][2]));
}

TEST(RowsetXml, SmallIntegersKeepTheirTypeBothWays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.xml"));
    XmlRowset rows;
    rows.columns = {{QStringLiteral("code"), ColumnType::SmallInt, 0, false}};
    // The two ends of the 16-bit range, an ordinary value and a null.
    rows.rows << QVariantList{-32768} << QVariantList{7} << QVariantList{nullValue()} << QVariantList{32767};
    saveRowsetXml(rows, QStringLiteral("t"), path);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("dt:type=\"i2\" dt:maxLength=\"2\"")));
    // An integer type the writer didn't know could slip out as text and still look right in the
    // file, so the string type is ruled out explicitly.
    EXPECT_FALSE(text.contains(QStringLiteral("dt:type=\"string\"")));

    const XmlRowset back = readRowsetXml(path);
    ASSERT_EQ(back.columns.size(), 1);
    EXPECT_EQ(back.columns[0].type, ColumnType::SmallInt);
    ASSERT_EQ(back.rows.size(), 4);
    EXPECT_EQ(back.rows[0][0], QVariant(-32768));
    EXPECT_EQ(back.rows[1][0], QVariant(7));
    EXPECT_TRUE(isNullValue(back.rows[2][0]));
    EXPECT_EQ(back.rows[3][0], QVariant(32767));

    // A value beyond a small integer is no value of the column.
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // The replacement works on a copy, as text is const. Only the 7 changes, to 40000, which is
    // above 32767; the schema still says i2, so the reader has to refuse the file.
    g.write(QString(text).replace(QStringLiteral("code=\"7\""), QStringLiteral("code=\"40000\"")).toUtf8());
    g.close();
    EXPECT_THROW(readRowsetXml(path), Error);
}

TEST(RowsetXml, RefusesWhatIsNoRowset)
{
    QTemporaryDir dir;
    EXPECT_THROW(readRowsetXml(dir.filePath(QStringLiteral("missing.xml"))), Error);
    QFile f(dir.filePath(QStringLiteral("bad.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Not well-formed: the inner element is never closed, so the XML parser itself stops.
    f.write("<xml><unclosed></xml>");
    f.close();
    EXPECT_THROW(readRowsetXml(f.fileName()), Error);
    QFile g(dir.filePath(QStringLiteral("plain.xml")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Well-formed XML, but with neither a schema nor a data section, so an error is wanted here
    // and not an empty rowset.
    g.write("<xml><a/></xml>");
    g.close();
    EXPECT_THROW(readRowsetXml(g.fileName()), Error);
}

} // namespace
} // namespace orv::test
