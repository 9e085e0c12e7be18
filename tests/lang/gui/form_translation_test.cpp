/*
 * Drives the translation of real Qt widgets against a prepared dictionary and checks what the
 * widgets show afterwards. The fixture selects language 1 and fills the local word table, then
 * each test builds a window in memory and calls the translator on it. Words, settings and stored
 * layouts must be in place before that call, because the results are read from the widgets
 * straight after it. The last two tests go the other way and gather a window's captions as base
 * words into the main database, reached through db(), not the local one.
 */
#include "lang/gui/form_translation.h"

#include "db/connection.h"
#include "workstation/local_params.h"
#include "db/value.h"
#include "lang/translate.h"
#include "schema/local_tables.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "support/db_fixture.h"
#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/column_layout.h"
#include "ui/gui/grid_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace orv::test {
namespace {

// The date mode decides whether the translator may replace the format: in the first test a number
// box gets the configured number of decimals, while a date box keeps dd.MM.yyyy. The parent owns
// the returned box.
ORVTextBox* numberBox(const QString& name, const QString& format, bool dateMode, QWidget* parent)
{
    auto* box = new ORVTextBox(parent);
    box->setObjectName(name);
    box->setValueOrDate(dateMode);
    box->setValueFormat(format);
    return box;
}

// Gives each test an empty dictionary to fill and short ways to build grids and read results. The
// word rows live in the local database, while the orv_par parameters live in the database under
// test.
class FormTranslationTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be asked about again here before ctx() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Must agree with the lang_number of 1 that word() writes, or the inserted translations
        // would belong to a language that is not selected.
        SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    }
    // An empty form and field make a general word that serves any window: "Name" stored that way
    // translates lblName in frmTest. With both given, the word is tied to that form and that
    // control, as "Save" is to btnSave.
    void word(const QString& base, const QString& form, const QString& field, const QString& translation)
    {
        ctx().local(LocalDatabase::Lp).execute(
            QStringLiteral("insert into trans_table_word (lang_number, base_word, form_name, field_name, lng_word) values (1, ?, ?, ?, ?)"),
            {base, form, field, translation});
    }
    // The single arg() fills both %1 places, so parameter names and texts compare without regard
    // to case on either engine: citext on PostgreSQL, a nocase collation otherwise. Tests that do
    // not call this run without the table.
    void createParameters()
    {
        db().execute(QStringLiteral("create table orv_par (param_name %1, param_type integer, text_value %1, bool_value integer, "
                                    "long_value integer, double_value double precision)")
                         .arg(isPostgres() ? QStringLiteral("citext") : QStringLiteral("text collate nocase")));
    }
    // Sets only the text and the flag; the other value columns stay null. A caller passes
    // nullValue() for whichever of the two the parameter does not use.
    void parameter(const QString& name, const QVariant& text, const QVariant& flag)
    {
        db().execute(QStringLiteral("insert into orv_par (param_name, text_value, bool_value) values (?, ?, ?)"), {name, text, flag});
    }
    // Builds a plain Qt view, not a DataGrid, from pairs of heading and field name. The field name
    // travels in the header's Qt::UserRole, which is how a column such as rezerv3 can be told
    // apart from its visible heading. The model is a child of the view and is deleted with it.
    QTableView* grid(QWidget* parent, const QString& name, const QList<QPair<QString, QString>>& columns)
    {
        auto* view = new QTableView(parent);
        view->setObjectName(name);
        auto* model = new QStandardItemModel(1, columns.size(), view);
        for (int i = 0; i < columns.size(); ++i) {
            model->setHeaderData(i, Qt::Horizontal, columns[i].first);
            model->setHeaderData(i, Qt::Horizontal, columns[i].second, Qt::UserRole);
        }
        view->setModel(model);
        return view;
    }
    QString heading(QTableView* view, int column) { return view->model()->headerData(column, Qt::Horizontal).toString(); }
    // A missing report reads as an empty string, so a test looking for a text in it fails on its
    // expectation.
    QString reportText()
    {
        QFile f(ctx().paths().dataFile(QStringLiteral("report.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_P(FormTranslationTest, TranslatesTheCaptionsFontsGridsAndNumberFormatsOfAWindow)
{
    // Tied and general words are mixed on purpose, so one pass over the window proves both kinds
    // of lookup. The window title is found under the field name Caption, and a tab page or grid
    // heading under the name of the control that holds it.
    word(QStringLiteral("Goods"), QStringLiteral("frmTest"), QStringLiteral("Caption"), QStringLiteral("Articles"));
    word(QStringLiteral("Name"), QString(), QString(), QStringLiteral("Title"));
    word(QStringLiteral("Save"), QStringLiteral("frmTest"), QStringLiteral("btnSave"), QStringLiteral("Store"));
    word(QStringLiteral("Active"), QString(), QString(), QStringLiteral("Enabled"));
    word(QStringLiteral("Prices"), QString(), QString(), QStringLiteral("Tariffs"));
    word(QStringLiteral("Main"), QStringLiteral("frmTest"), QStringLiteral("tabMain"), QStringLiteral("First"));
    word(QStringLiteral("Qty"), QStringLiteral("frmTest"), QStringLiteral("grdItems"), QStringLiteral("Quantity"));
    word(QStringLiteral("Print"), QString(), QString(), QStringLiteral("Print out"));
    createParameters();
    // The digit links a parameter to a column: rezerv3 takes its heading from rez_name3 and is
    // hidden because rez_on3 is 0, while rez_list4 becomes "Size" and stays visible because
    // rez_on4 is 1.
    parameter(QStringLiteral("rez_name3"), QStringLiteral("Colour"), nullValue());
    parameter(QStringLiteral("rez_on3"), nullValue(), 0);
    parameter(QStringLiteral("rez_name4"), QStringLiteral("Size"), nullValue());
    parameter(QStringLiteral("rez_on4"), nullValue(), 1);
    SetLocalParam(ctx(), QStringLiteral("LabelFontName"), QStringLiteral("DejaVu Sans"));
    SetLocalParam(ctx(), QStringLiteral("LabelFontItalic"), true);
    SetLocalParam(ctx(), QStringLiteral("char_after_point"), 3);

    // The window lives on the stack and deletes its children when the test ends, so they are all
    // created with new.
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.setWindowTitle(QStringLiteral("Goods"));
    auto* label = new QLabel(QStringLiteral("Name"), &window);
    label->setObjectName(QStringLiteral("lblName"));
    // Has the same caption as lblName but no object name. It must keep both its text and its font,
    // although a general word for "Name" exists.
    auto* unnamed = new QLabel(QStringLiteral("Name"), &window);
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* active = new QCheckBox(QStringLiteral("Active"), &window);
    active->setObjectName(QStringLiteral("chkActive"));
    auto* frame = new QGroupBox(QStringLiteral("Prices"), &window);
    frame->setObjectName(QStringLiteral("fraPrices"));
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("tabMain"));
    tabs->addTab(new QWidget, QStringLiteral("Main"));
    tabs->addTab(new QWidget, QStringLiteral("Extra"));
    // The fourth column, rez_list9, has no parameters and no word for its heading, so it shows
    // that such a column keeps the heading it had.
    QTableView* items = grid(&window, QStringLiteral("grdItems"),
                             {{QStringLiteral("Qty"), QStringLiteral("kol")},
                              {QStringLiteral("Attr 3"), QStringLiteral("rezerv3")},
                              {QStringLiteral("Attr 4"), QStringLiteral("rez_list4")},
                              {QStringLiteral("Extra"), QStringLiteral("rez_list9")}});
    // Four boxes cover the choices for a format: a number format and a percent format are rebuilt
    // with 3 decimals, a date format is left alone, and an empty format stays empty.
    ORVTextBox* number = numberBox(QStringLiteral("txtSum"), QStringLiteral("#,##0.0"), false, &window);
    ORVTextBox* percent = numberBox(QStringLiteral("txtPercent"), QStringLiteral("0.0%"), false, &window);
    ORVTextBox* date = numberBox(QStringLiteral("txtDate"), QStringLiteral("dd.MM.yyyy"), true, &window);
    ORVTextBox* empty = numberBox(QStringLiteral("txtPlain"), QString(), false, &window);
    auto* shadow = new ShadowLabel(&window);
    shadow->setObjectName(QStringLiteral("lblShadow"));
    shadow->setCaption(QStringLiteral("Active"));
    auto* print = new QAction(QStringLiteral("Print"), &window);
    print->setObjectName(QStringLiteral("actPrint"));

    EXPECT_TRUE(TranslateForm(ctx(), &window));

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Articles"));
    EXPECT_EQ(label->text(), QStringLiteral("Title"));
    EXPECT_EQ(unnamed->text(), QStringLiteral("Name"));
    EXPECT_EQ(save->text(), QStringLiteral("Store"));
    EXPECT_EQ(active->text(), QStringLiteral("Enabled"));
    EXPECT_EQ(frame->title(), QStringLiteral("Tariffs"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("First"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Extra"));
    EXPECT_EQ(print->text(), QStringLiteral("Print out"));
    EXPECT_EQ(heading(items, 0), QStringLiteral("Quantity"));
    EXPECT_EQ(heading(items, 1), QStringLiteral("Colour"));
    EXPECT_TRUE(items->isColumnHidden(1));
    EXPECT_EQ(heading(items, 2), QStringLiteral("Size"));
    EXPECT_FALSE(items->isColumnHidden(2));
    EXPECT_EQ(heading(items, 3), QStringLiteral("Extra"));
    // The context keeps the number format built from char_after_point as well, so it is checked
    // apart from the boxes.
    EXPECT_EQ(ctx().newValueFormat(), numberDisplayFormat(3));
    EXPECT_EQ(number->ValueFormat(), numberDisplayFormat(3));
    EXPECT_EQ(percent->ValueFormat(), percentDisplayFormat(3));
    EXPECT_EQ(date->ValueFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(empty->ValueFormat().isEmpty());
    EXPECT_EQ(shadow->Caption(), QStringLiteral("Enabled"));
    EXPECT_EQ(shadow->Font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(number->Font().italic());
    EXPECT_EQ(label->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(label->font().italic());
    EXPECT_TRUE(save->font().italic());
    EXPECT_FALSE(unnamed->font().italic());
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Every data grid, drop-down and combo takes its stored columns and its look before its
// headings are translated. A data grid's texts for its stored codes are words too, but for a
// document's flag and check-point marks; a combo's list keeps its own.
TEST_P(FormTranslationTest, DataGridsTakeTheirStoredColumnsAndLookThenTheirHeadingsAreTranslated)
{
    word(QStringLiteral("Name"), QStringLiteral("cli_list"), QStringLiteral("list_client"), QStringLiteral("Client"));
    word(QStringLiteral("Group"), QStringLiteral("cli_list"), QStringLiteral("groups"), QStringLiteral("Client group"));
    word(QStringLiteral("Yes"), QString(), QString(), QStringLiteral("Da"));
    // This word carries the grid's own name and not a column's, yet it translates a stored code's
    // text: the value texts are looked up under the grid, as the headings are.
    word(QStringLiteral("Receipt"), QStringLiteral("cli_list"), QStringLiteral("list_client"), QStringLiteral("Prihod"));
    SetLocalParam(ctx(), QStringLiteral("HeadLines"), 2);
    QWidget window;
    window.setObjectName(QStringLiteral("cli_list"));
    auto* list = new DataGrid(&window);
    list->setObjectName(QStringLiteral("list_client"));
    list->addColumn(QStringLiteral("cli_number"), QStringLiteral("No."));
    // Starts at 60 so that the width of 150 found later can only come from the stored layout.
    list->addColumn(QStringLiteral("cli_name"), QStringLiteral("Name"))->setWidth(60);
    // The last text has no word in the dictionary and must come through unchanged in the
    // translated column too.
    const QList<GridValueItem> codes{{0, QStringLiteral("Receipt")}, {1, QStringLiteral("Yes")}, {2, QStringLiteral("Unknown word")}};
    // All three columns get the same codes, so any difference between them afterwards comes from
    // the field name alone.
    for (const char* field : {"rash_prih", "flag", "check_point"})
        list->addColumn(QLatin1String(field), QLatin1String(field))->setValueItems(codes);
    auto* combo = new DataCombo(&window);
    combo->setObjectName(QStringLiteral("groups"));
    combo->grid()->addColumn(QStringLiteral("cli_group_name"), QStringLiteral("Group"));
    combo->grid()->addColumn(QStringLiteral("closed"), QStringLiteral("closed"))->setValueItems(codes);
    // Stored for column index 1 with position 0 and a width converted from 150 pixels to twips,
    // the unit the layout is kept in. The expectations read the width back in pixels.
    storeColumnLayout(ctx(), QStringLiteral("cli_list"), QString(), QStringLiteral("list_client"), 1, {0, toTwips(list, 150), true});

    EXPECT_TRUE(TranslateForm(ctx(), &window));
    EXPECT_EQ(list->column(1)->width(), 150);
    // The stored position moves the column to the front, but its index stays 1, so column(1) and
    // header section 1 still reach it below.
    EXPECT_EQ(list->column(1)->order(), 0);
    EXPECT_EQ(list->headLines(), 2);
    EXPECT_EQ(combo->grid()->headLines(), 2);
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Client"));
    EXPECT_EQ(combo->grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Client group"));
    const auto texts = [](const GridColumn* c) {
        QStringList out;
        for (const GridValueItem& item : c->valueItems())
            out << item.displayValue;
        return out;
    };
    EXPECT_EQ(texts(list->columnByField(QStringLiteral("rash_prih"))), (QStringList{QStringLiteral("Prihod"), QStringLiteral("Da"), QStringLiteral("Unknown word")}));
    for (const GridColumn* kept : {list->columnByField(QStringLiteral("flag")), list->columnByField(QStringLiteral("check_point")),
                                   combo->grid()->columnByField(QStringLiteral("closed"))})
        EXPECT_EQ(texts(kept), (QStringList{QStringLiteral("Receipt"), QStringLiteral("Yes"), QStringLiteral("Unknown word")})) << kept->dataField().toStdString();
}

// Columns are handled from left to right. The first "Qty" is translated, rezervX has no number
// after its prefix and ends the work, and the second "Qty" keeps its base text although the same
// word would fit it. The error does not reach the caller; it is noted in the report under the
// routine's name.
TEST_P(FormTranslationTest, AColumnBoundToAReserveFieldWithoutANumberStopsTheGrid)
{
    word(QStringLiteral("Qty"), QString(), QString(), QStringLiteral("Quantity"));
    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    QTableView* items = grid(&window, QStringLiteral("grdItems"),
                             {{QStringLiteral("Qty"), QStringLiteral("kol")},
                              {QStringLiteral("Bad"), QStringLiteral("rezervX")},
                              {QStringLiteral("Qty"), QStringLiteral("kol2")}});
    trans_RowSource(ctx(), items, QStringLiteral("frmTest"), QStringLiteral("grdItems"));
    EXPECT_EQ(heading(items, 0), QStringLiteral("Quantity"));
    EXPECT_EQ(heading(items, 2), QStringLiteral("Qty"));
    EXPECT_TRUE(reportText().contains(QStringLiteral("CurrentFunction=trans_RowSource")));
}

TEST_P(FormTranslationTest, CollectsTheCaptionsOfAWindowAsBaseWordsOnce)
{
    // Collecting writes to the main database, which does not have this table by default. The
    // definition is borrowed from the local database's list so that both tables have the same
    // columns.
    QList<TableDef> tables;
    for (const TableDef& t : localTables(LocalDatabase::Lp))
        if (t.name == QLatin1String("trans_table_word"))
            tables << t;
    ensureTables(db(), tables);
    // A base word that already has a translation: collecting "Save" again must neither add a
    // second row nor overwrite this text.
    db().execute(QStringLiteral("insert into trans_table_word (lang_number, base_word, lng_word) values (0, 'Save', 'Сохранить')"));

    QWidget window;
    window.setObjectName(QStringLiteral("frmTest"));
    window.setWindowTitle(QStringLiteral("Window title"));
    // "name" differs from "Name" only in case and must not become a row of its own. "It's" shows
    // that an apostrophe in a caption reaches the table intact.
    for (const QString& caption : {QStringLiteral("Save"), QStringLiteral("Name"), QStringLiteral("name"), QStringLiteral("It's")}) {
        auto* label = new QLabel(caption, &window);
        // The label is already a child when the count is taken, so the names run lbl1, lbl2, lbl3,
        // lbl4. Each label needs a name of its own to be a normal candidate.
        label->setObjectName(QStringLiteral("lbl") + QString::number(window.children().size()));
    }
    auto* blank = new QLabel(&window);
    blank->setObjectName(QStringLiteral("lblBlank"));

    // The second call finds every word already present and must leave the table as it is.
    CollectFormWords(ctx(), &window);
    CollectFormWords(ctx(), &window);

    QStringList rows;
    Cursor q = db().query(QStringLiteral("select base_word, lng_word, lang_number from trans_table_word order by base_word"));
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
    // New words get language 0 and their own text as the translation. Neither the window title nor
    // the blank label gives a row.
    EXPECT_EQ(rows, QStringList({QStringLiteral("It's|It's|0"), QStringLiteral("Name|Name|0"), QStringLiteral("Save|Сохранить|0")}));
}

// The main database has no word table here. Collecting must then stay silent and must not create
// the table itself.
TEST_P(FormTranslationTest, CollectingWithoutAWordTableDoesNothing)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Save"), &window);
    label->setObjectName(QStringLiteral("lblSave"));
    CollectFormWords(ctx(), &window);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_FALSE(tableExistsInCatalogue(db(), QStringLiteral("trans_table_word")));
}

// A TEST_P body only runs through an instantiation of its suite, and createParameters() depends on
// which engine that run uses.
ORV_ON_BOTH_ENGINES(FormTranslationTest);

} // namespace
} // namespace orv::test
