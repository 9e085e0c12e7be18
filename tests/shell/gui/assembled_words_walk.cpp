// Every window of the assembled program opened in English, as a clerk reads it: no grid heading
// is a raw column name of the books, no heading, caption or tab title is shown without an
// English wording, and none of the misspellings that once reached the screen comes back.
#include "shell/gui/assembled_program.h"

#include "windowkit/window_steps.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"
#include "session/shipped_data.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "workstation/context.h"
#include "db/connection.h"
#include "shell/gui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

using namespace orv;
using namespace orv::test;

namespace {

// Words that once reached the screen misspelt or as the program's inner names.
const char* const kNeverShown[] = {"Comunication", "Authentification", "Departmens", "Articl ", "Commited", "Rollbacked",
                                   "Reestr",       "Collect Words",    "DayZadOn",  "Convertion"};

class AssembledWordsTest : public AssembledProgramTest {
protected:
    void SetUp() override
    {
        AssembledProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const TableDef& t : baseMainTables())
            for (const ColumnDef& c : t.columns)
                m_columns.insert(c.name);
        for (const ShippedWord& w : shippedWords())
            m_english.insert(w.english);
    }

    // The price columns are named by their price levels, with the second currency's sign.
    void acceptPriceLevelNames(Context& ctx)
    {
        for (int level = 1; level <= 15; ++level) {
            const QString field = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
            m_english << TranslateWord(ctx, field) << TranslateWord(ctx, field + QStringLiteral("_dol"));
        }
    }

    // A heading is raw when it is a column of the books as the schema names it, or reads like
    // one (an inner name with an underscore).
    bool raw(const QString& text) const { return m_columns.contains(text) || text.contains(QLatin1Char('_')); }

    // A fixed caption is the English of a word row, or made of such words joined by ", " with
    // the currency's name (data, in the firm's own language); a text without a Latin word is
    // data or a sign ("X" on a button that clears a box).
    bool untranslated(const QString& text) const
    {
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
        if (!text.contains(word) || m_english.contains(text))
            return false;
        const QStringList parts = text.split(QStringLiteral(", "));
        if (parts.size() == 1)
            return true;
        return std::any_of(parts.begin(), parts.end(), [this](const QString& part) { return untranslated(part); });
    }

    // The firm's own departments are "Department" in English: never "Location" or "Point" (a
    // delivery point, a route's point and the period's check point are other things).
    static bool departmentMisnamed(const QString& text)
    {
        static const QRegularExpression other(
            QStringLiteral("\\bLocations?\\b|(?<!Delivery |Check |Route |Previous |Decimal |After |Next )\\bPoints?\\b(?! of Delivery| Up| Down)"));
        return other.match(text).hasMatch();
    }

    // A Russian text holds no English word but the names a Russian interface keeps as they are:
    // currencies and bank codes, file formats, protocols, programs and the keyboard's keys.
    static bool englishIn(const QString& text)
    {
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
        static const QSet<QString> names{QStringLiteral("USD"),   QStringLiteral("IBAN"),       QStringLiteral("SWIFT"),      QStringLiteral("FTP"),
                                         QStringLiteral("PDF"),   QStringLiteral("TIFF"),       QStringLiteral("Excel"),      QStringLiteral("PostgreSQL"),
                                         QStringLiteral("YouTube"), QStringLiteral("Google"),   QStringLiteral("Android"),    QStringLiteral("ActiveSync"),
                                         QStringLiteral("ORV"),   QStringLiteral("Mobile"),     QStringLiteral("Enter")};
        for (auto it = word.globalMatch(text); it.hasNext();)
            if (!names.contains(it.next().captured()))
                return true;
        return false;
    }

    void fault(const QString& text)
    {
        if (!m_faults.contains(text))
            m_faults << text;
    }

    void look(const QString& where, const QString& kind, const QString& text, bool caption)
    {
        const QString shown = QString(text).remove(QLatin1Char('&')).trimmed();
        if (shown.isEmpty())
            return;
        if (caption && raw(shown))
            fault(QStringLiteral("%1: %2 \"%3\" is a raw column name").arg(where, kind, shown));
        for (const char* word : kNeverShown)
            if (shown.contains(QLatin1String(word)))
                fault(QStringLiteral("%1: %2 \"%3\" shows \"%4\"").arg(where, kind, shown, QLatin1String(word)));
        if (caption && departmentMisnamed(shown))
            fault(QStringLiteral("%1: %2 \"%3\" does not call the department a department").arg(where, kind, shown));
        if (m_russian) {
            if (kind != QStringLiteral("title") && englishIn(shown))
                m_untranslated.insert(QStringLiteral("%1: %2 \"%3\"").arg(where, kind, shown));
            return;
        }
        if (caption && untranslated(shown))
            m_untranslated.insert(QStringLiteral("%1: %2 \"%3\"").arg(where, kind, shown));
    }

    // The headings of the window's grids and lists, its tab titles, frames and buttons.
    void lookAt(const QString& where, QWidget* window)
    {
        // A grid's hidden columns are read too: its "Grid Columns Settings" lists them by heading.
        for (DataGrid* grid : window->findChildren<DataGrid*>()) {
            const bool list = qobject_cast<DataDropDown*>(grid->parentWidget()) != nullptr;
            for (int i = 0; i < grid->columnCount(); ++i) {
                GridColumn* c = grid->column(i);
                const bool offered = c->canFocus() && c->canResize() && !c->dataField().startsWith(QLatin1String("rezerv"), Qt::CaseInsensitive) &&
                                     !c->dataField().startsWith(QLatin1String("rez_list"), Qt::CaseInsensitive);
                if (list ? c->visible() : offered)
                    look(where + QLatin1Char('/') + grid->objectName(), c->visible() ? QStringLiteral("heading") : QStringLiteral("hidden heading"),
                         c->caption(), true);
            }
        }
        for (QTreeView* tree : window->findChildren<QTreeView*>()) {
            if (!tree->model() || tree->isHeaderHidden())
                continue;
            for (int col = 0; col < tree->model()->columnCount(); ++col)
                if (!tree->isColumnHidden(col))
                    look(where + QLatin1Char('/') + tree->objectName(), QStringLiteral("heading"),
                         tree->model()->headerData(col, Qt::Horizontal).toString(), true);
        }
        for (QTabBar* tabs : window->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    look(where, QStringLiteral("tab"), tabs->tabText(i), true);
        for (QGroupBox* box : window->findChildren<QGroupBox*>())
            look(where, QStringLiteral("frame"), box->title(), true);
        // Buttons and check boxes are captions; a label is one when it names a box beside it.
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (!button->objectName().startsWith(QLatin1String("qt_")))
                look(where, QStringLiteral("button"), button->text(), true);
        // A label the window names shows data or is translated by its name; one without a name
        // is a fixed caption.
        for (QLabel* label : window->findChildren<QLabel*>())
            look(where, QStringLiteral("label"), label->text(), label->buddy() != nullptr || label->objectName().isEmpty());
        look(where, QStringLiteral("title"), window->windowTitle(), false);
    }

    // Opens every window the program can show, as the ribbon and the journal open them, and reads
    // its captions, with the ribbon's and the application menu's.
    void readEveryWindow(Program& p)
    {
        MainWindow& w = *p.window;
        p.run->host.refuseQuestions = true;

        // The ribbon: its tabs, groups and every control, also those of windows not open.
        ribbon::RibbonBar* ribbon = w.ribbonBar();
        QSet<QString> ribbonRead;   // each caption once, under the first window that shows it
        const auto lookAtRibbon = [&](const QString& with) {
            const auto once = [&](const QString& where, const QString& kind, const QString& caption) {
                if (!ribbonRead.contains(kind + QLatin1Char('|') + caption)) {
                    ribbonRead.insert(kind + QLatin1Char('|') + caption);
                    look(where, kind, caption, true);
                }
            };
            for (ribbon::RibbonTab* tab : ribbon->tabs()) {
                once(with + QStringLiteral("ribbon"), QStringLiteral("tab"), tab->caption());
                for (ribbon::RibbonGroup* group : tab->groups()) {
                    once(with + QStringLiteral("ribbon/") + tab->caption(), QStringLiteral("group"), group->caption());
                    for (ribbon::RibbonControl* c : controlsOf(*group))
                        once(with + QStringLiteral("ribbon/") + tab->caption(), QStringLiteral("control"), c->caption());
                }
            }
        };
        lookAtRibbon(QString());
        for (ribbon::RibbonControl* c : controlsOf(*ribbon->quickAccessControls()))
            look(QStringLiteral("quick access"), QStringLiteral("control"), c->caption(), true);
        if (ribbon->systemButton())
            for (ribbon::RibbonControl* c : controlsOf(*ribbon->systemButton()->commandBar()))
                look(QStringLiteral("application menu"), QStringLiteral("control"), c->caption(), true);

        const QMap<QString, int> documents{{QStringLiteral("nakl_prihod"), m_books.purchase},
                                           {QStringLiteral("nakl_rashod"), m_books.sale},
                                           {QStringLiteral("akt_per"), m_books.act},
                                           {QStringLiteral("Order"), m_books.order},
                                           {QStringLiteral("ProdAct"), m_books.production}};
        const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
        const QStringList only = qEnvironmentVariable("ORV_WALK_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& name : w.windows().definedNames()) {
            if (!only.isEmpty() && !only.contains(name))
                continue;
            for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
                sub->close();
            QApplication::processEvents();
            // A window that opens modally (the wizards) is read and closed as soon as it is up.
            QTimer reader;
            reader.setInterval(30);
            QObject::connect(&reader, &QTimer::timeout, [&] {
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &w) {
                    lookAt(name, modal);
                    if (!shots.isEmpty())
                        modal->grab().save(shots + QStringLiteral("/words_") + name + QStringLiteral(".png"));
                    modal->close();
                }
            });
            reader.start();
            MenuCompiler::showOnRecord(p.run->ctx, w.windows(), name, documents.value(name));
            QTest::qWait(60);
            reader.stop();
            if (QMdiSubWindow* sub = w.mdiArea()->activeSubWindow(); sub && sub->isVisible()) {
                sub->showMaximized();
                QApplication::processEvents();
                lookAt(name, sub->widget());
                if (!shots.isEmpty())
                    w.grab().save(shots + QStringLiteral("/words_") + name + QStringLiteral(".png"));
            }
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top != &w && top->isVisible()) {
                    lookAt(name, top);
                    top->close();
                }
            }
        }
    }

    bool m_russian = false;   // the captions are read as Russian ones
    QSet<QString> m_columns;
    QSet<QString> m_english;
    QStringList m_faults;
    QSet<QString> m_untranslated;
};

TEST_P(AssembledWordsTest, EveryWindowReadsInEnglishWithoutRawColumnNamesOrMisspellings)
{
    Program p = start();
    ASSERT_TRUE(p.window->startUpCompleted());
    ASSERT_EQ(code_lng(p.run->ctx), 1) << "the walk reads the windows in English";
    acceptPriceLevelNames(p.run->ctx);
    readEveryWindow(p);
    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(QLatin1Char('\n')).toStdString();
    QStringList untranslated(m_untranslated.begin(), m_untranslated.end());
    untranslated.sort();
    EXPECT_TRUE(untranslated.isEmpty()) << "shown without an English word row:\n" << untranslated.join(QLatin1Char('\n')).toStdString();
}

// The same windows in a Russian interface: no caption, button, heading or label is left in English,
// the toolkit's own file dialog's included.
TEST_P(AssembledWordsTest, EveryWindowReadsInRussianWithoutEnglishCaptions)
{
    setParam(QStringLiteral("code_lng"), 0);
    m_russian = true;
    Program p = start();
    ASSERT_TRUE(p.window->startUpCompleted());
    readEveryWindow(p);
    QStringList untranslated(m_untranslated.begin(), m_untranslated.end());
    untranslated.sort();
    EXPECT_TRUE(untranslated.isEmpty()) << "shown in English in a Russian interface:\n" << untranslated.join(QLatin1Char('\n')).toStdString();
}

// The words of the interface language, edited in the language database, are read at the next
// start: a window then shows the rows of its own name and control (its title under "Caption",
// a grid's headings and value lists under the grid's name) before the general row of a word,
// and never another window's row.
TEST_P(AssembledWordsTest, AWindowShowsItsOwnRowsOfTheLanguageAtTheNextStart)
{
    mainDb()->execute(QStringLiteral("update \"user\" set articl_sprav=1"));
    {
        Program p = start();
        SetLocalParam(p.run->ctx, QStringLiteral("code_lng"), 1);
        Connection& lp = p.run->ctx.local(LocalDatabase::Lp);
        lp.execute(QStringLiteral("delete from trans_table_word where lang_number=1 and base_word in ('Article List', 'articl_name', 'Active')"));
        const struct {
            const char* base;
            const char* form;
            const char* field;
            const char* word;
        } rows[] = {
            {"Article List", "articl_list", "Caption", "Income and Expense Articles"},
            {"articl_name", nullptr, nullptr, "Title"},
            {"articl_name", "articl_list", "list_articl", "Article"},
            {"articl_name", "point_list", "list_articl", "Not this one"},
            {"Active", "articl_list", "list_articl", "Asset"},
        };
        for (const auto& r : rows)
            lp.execute(QStringLiteral("insert into trans_table_word (lang_number, base_word, form_name, field_name, lng_word) values (1, ?, ?, ?, ?)"),
                       {QString::fromUtf8(r.base), r.form ? QVariant(QString::fromUtf8(r.form)) : QVariant(),
                        r.field ? QVariant(QString::fromUtf8(r.field)) : QVariant(), QString::fromUtf8(r.word)});
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    }
    Program p = start();
    MainWindow& w = *p.window;
    refreshCommands(w);
    ribbon::RibbonControl* articles = ribbonControl(w, Cmd::Articles);
    ASSERT_TRUE(articles && articles->isEnabled());
    articles->execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.run->ctx.ui.activeFormName() == QLatin1String("articl_list"); }, 5000));
    QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(sub->widget()->windowTitle(), QStringLiteral("Income and Expense Articles"));
    auto* grid = sub->widget()->findChild<DataGrid*>(QStringLiteral("list_articl"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->recordRowCount() > 0; }, 5000));
    EXPECT_EQ(grid->model()->headerData(grid->columnByField(QStringLiteral("articl_name"))->index(), Qt::Horizontal).toString(), QStringLiteral("Article"));
    const int kind = grid->columnByField(QStringLiteral("act_pass"))->index();
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, kind)).toString(), QStringLiteral("Asset"));
    if (const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS"); !shots.isEmpty())
        w.grab().save(shots + QStringLiteral("/words_translated_articles.png"));
    EXPECT_TRUE(p.run->host.numbers().isEmpty());
}

// In a Russian interface a grid's texts for its stored codes are Russian words as its headings
// are: the stock register names the kind of goods and the tare flag in Russian, and the journal
// calls the seeded purchase invoice a receipt and not approved.
TEST_P(AssembledWordsTest, AGridsTextsForItsCodesAreWordsOfTheInterfaceLanguage)
{
    setParam(QStringLiteral("code_lng"), 0);
    Program p = start();
    MainWindow& w = *p.window;
    const auto text = [](DataGrid* g, int row, const char* field) {
        return g->model()->data(g->model()->index(row, g->columnByField(QLatin1String(field))->index())).toString();
    };
    // The stock register the program starts with: the kind of goods and the tare flag.
    auto* stock = w.mdiArea()->findChild<DataGrid*>(QStringLiteral("ree_list"));
    ASSERT_NE(stock, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stock->recordRowCount() > 0; }, 5000));
    QStringList kinds;
    for (int row = 0; row < stock->recordRowCount(); ++row)
        kinds << text(stock, row, "tovar_type") + QLatin1Char('/') + text(stock, row, "tara");
    kinds.sort();
    EXPECT_EQ(kinds.join(QLatin1Char(' ')).toStdString(), "Товар (ингредиент)/Да Товар (ингредиент)/Нет Товар (ингредиент)/Нет");
    refreshCommands(w);
    ribbon::RibbonControl* journal = ribbonControl(w, Cmd::FullDocumentList);
    ASSERT_TRUE(journal && journal->isEnabled());
    journal->execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.run->ctx.ui.activeFormName() == QLatin1String("nakl_list"); }, 5000));
    QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* grid = sub->widget()->findChild<DataGrid*>(QStringLiteral("list_nakl"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->recordRowCount() > 0; }, 5000));
    const auto cell = [&](int row, const char* field) { return text(grid, row, field); };
    int purchase = -1;
    for (int row = 0; row < grid->recordRowCount(); ++row)
        if (cell(row, "doc_number") == QLatin1String("P-1"))
            purchase = row;
    ASSERT_GE(purchase, 0);
    EXPECT_EQ(cell(purchase, "rash_prih").toStdString(), "Приход");
    EXPECT_EQ(cell(purchase, "utv").toStdString(), "Нет");
    if (const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS"); !shots.isEmpty())
        w.grab().save(shots + QStringLiteral("/words_russian_journal.png"));
}

// In a Russian interface the window the program starts with reads in Russian above its grid: the
// path box's caption and buttons, and the firm at the root of its tree while the firm has no name.
TEST_P(AssembledWordsTest, TheStockRegistersPathAndFirmReadInTheInterfaceLanguage)
{
    setParam(QStringLiteral("code_lng"), 0);
    Program p = start();
    auto* stock = p.window->mdiArea()->findChild<QWidget*>(QStringLiteral("main_form"));
    ASSERT_NE(stock, nullptr);
    auto* label = stock->findChild<QLabel*>(QStringLiteral("Label2"));
    auto* go = stock->findChild<QAbstractButton*>(QStringLiteral("Toolbar1"));
    auto* zero = stock->findChild<QAbstractButton*>(QStringLiteral("no_null"));
    ASSERT_TRUE(label && go && zero);
    EXPECT_EQ(QStringList({label->text(), go->text(), zero->text()}).join(QLatin1Char('|')).toStdString(), "Путь|Перейти|Партии с нулевым остатком");
    auto* tree = stock->findChild<QTreeWidget*>(QStringLiteral("ree_tree"));
    auto* path = stock->findChild<QComboBox*>(QStringLiteral("list_combo"));
    ASSERT_TRUE(tree && path && tree->topLevelItemCount() > 0);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "Моя фирма");
    EXPECT_EQ(path->currentText().toStdString(), "Моя фирма");
}

ORV_ON_BOTH_ENGINES(AssembledWordsTest);

} // namespace
