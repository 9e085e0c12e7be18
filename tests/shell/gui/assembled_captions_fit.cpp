// What a clerk reads on the first day, in English and in Russian, in the program as main.cpp
// assembles it: the goods card's price table names its levels and columns in words, each
// heading whole; the sales document's discount reads as a percentage to the cent; the import
// wizards show their options' captions and values and their prompts whole.
#include "shell/gui/assembled_program.h"

#include "catalog/gui/goods_card_window.h"
#include "catalog/gui/goods_list_window.h"
#include "windowkit/window_steps.h"
#include "import/fixture_files.h"
#include "import/gui/document_import_window.h"
#include "import/gui/goods_import_window.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/flex_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/ribbon_control.h"
#include "session/global_params.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

constexpr int kEnglish = 1;
constexpr int kRussian = 0;

class AssembledCaptionsTest : public AssembledProgramTest {
protected:
    void shot(QWidget& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(30);
        w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    static QString tag(int language) { return language == kEnglish ? QStringLiteral("en_") : QStringLiteral("ru_"); }
    // Runs the command as a click on its ribbon control does; false when it is not offered or
    // greyed.
    bool click(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        if (!control || !control->isEnabled())
            return false;
        control->execute();
        QTest::qWait(30);
        return true;
    }
    template <class W>
    W* child(Program& p)
    {
        QApplication::processEvents();
        return childWindow<W>(*p.window->mdiArea());
    }
    // The goods list from the ribbon, the item's row made current, Edit: its card, maximised.
    GoodsCardWindow* openCard(Program& p, int tovar)
    {
        mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1"));
        if (!click(p, Cmd::Goods))
            return nullptr;
        auto* list = child<GoodsListWindow>(p);
        if (!list)
            return nullptr;
        DataGrid& grid = *list->goodsGrid();
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("tovar_number")).toInt() == tovar)
                grid.setRow(r);
        grid.setFocus();
        if (!click(p, Cmd::Edit))
            return nullptr;
        auto* card = child<GoodsCardWindow>(p);
        if (!card || card->tovarNumber() != tovar)
            return nullptr;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(card->parentWidget()))
            sub->showMaximized();
        QTest::qWait(30);
        return card;
    }

    // A caption a clerk should never read: a column's own name, or English on a Russian screen.
    static QString unreadable(const QString& text, int language)
    {
        if (text.contains(QLatin1Char('_')) || text.startsWith(QLatin1String("cena"), Qt::CaseInsensitive))
            return QStringLiteral("a column's name");
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        if (language == kRussian && text.contains(latin))
            return QStringLiteral("not in Russian");
        return {};
    }

    // Each shown heading of the table is a word a clerk reads, and stands whole in its section,
    // wrapped as the heading wraps; each cell's text stands whole in its column.
    static QStringList headingFaults(const QTableView& table, int language)
    {
        QStringList faults;
        const QHeaderView& header = *table.horizontalHeader();
        const QFontMetrics metrics(header.font());
        for (int c = 0; c < table.model()->columnCount(); ++c) {
            const QString text = table.model()->headerData(c, Qt::Horizontal).toString();
            // The navigator's selector column carries no heading.
            if (table.isColumnHidden(c) || text.isEmpty())
                continue;
            if (const QString why = unreadable(text, language); !why.isEmpty())
                faults << QStringLiteral("heading \"%1\": %2").arg(text, why);
            QStyleOptionHeader option;
            option.initFrom(&header);
            option.rect = QRect(0, 0, header.sectionSize(c), header.height());
            const QRect label = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
            const QRect needed = metrics.boundingRect(label, int(header.defaultAlignment()), text);
            if (needed.width() > label.width() || needed.height() > label.height())
                faults << QStringLiteral("heading \"%1\" needs %2x%3, has %4x%5")
                              .arg(text)
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(label.width())
                              .arg(label.height());
            for (int r = 0; r < table.model()->rowCount(); ++r) {
                const QModelIndex cell = table.model()->index(r, c);
                const int width = table.sizeHintForIndex(cell).width();
                if (!table.indexWidget(cell) && width > table.columnWidth(c))
                    faults << QStringLiteral("cell \"%1\" under \"%2\" needs %3, has %4").arg(cell.data().toString(), text).arg(width).arg(table.columnWidth(c));
            }
        }
        return faults;
    }

    // Every shown item of an options panel: its caption and its value stand whole.
    static QStringList optionFaults(const PropertyGrid& options)
    {
        QStringList faults;
        for (const QString& id : options.itemIds()) {
            if (options.isHidden(id))
                continue;
            const QModelIndex value = options.valueIndex(id);
            for (const QModelIndex& cell : {value.siblingAtColumn(0), value}) {
                const int needed = options.sizeHintForIndex(cell).width();
                const int has = options.visualRect(cell).width();
                if (needed > has)
                    faults << QStringLiteral("\"%1\" needs %2, has %3").arg(cell.data().toString()).arg(needed).arg(has);
            }
        }
        return faults;
    }
    // A prompt stands whole: its lines, wrapped at the width it has, fit its height, and no
    // word is wider than that width.
    static QStringList labelFaults(const QLabel& label)
    {
        const QRect room = label.contentsRect();
        const QRect needed = label.fontMetrics().boundingRect(room, int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0), label.text());
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return {};
        return {QStringLiteral("prompt \"%1\" needs %2x%3, has %4x%5")
                    .arg(label.text())
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(room.width())
                    .arg(room.height())};
    }
};

// The price table of a goods card, in both languages and both price methods: its levels by the
// firm's names, a level without one by its column's caption, never by the column's own name;
// every heading in the screen's language and whole, however many words it has.
TEST_P(AssembledCaptionsTest, TheGoodsCardPriceTableReadsInWordsAndWhole)
{
    // The firm named its second level; the others keep no name.
    mainDb()->execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values (?, ?, ?)"),
                      {QStringLiteral("CenaRoznName2"), int(ParamText), QStringLiteral("Опт")});
    for (const int language : {kEnglish, kRussian}) {
        SCOPED_TRACE(language);
        setParam(QStringLiteral("code_lng"), language);
        Program p = start();
        GoodsCardWindow* card = openCard(p, m_books.milk);
        ASSERT_NE(card, nullptr);
        // The card's own ribbon rows read in the screen's language too.
        for (const int id : {int(Cmd::CopyPrice), int(Cmd::PastePrice), int(Cmd::GoodsCategories)}) {
            ribbon::RibbonControl* control = ribbonControl(*p.window, id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(unreadable(control->caption(), language), QString()) << control->caption().toStdString();
        }
        DataGrid& prices = *card->priceTable();
        auto* method = card->findChild<QComboBox*>(QStringLiteral("DiscountMarkupCombo"));
        ASSERT_NE(method, nullptr);
        for (const int chosen : {0, 1}) {
            SCOPED_TRACE(chosen);
            method->setCurrentIndex(chosen);
            QApplication::processEvents();
            shot(*p.window, tag(language) + QStringLiteral("goods_card_method%1").arg(chosen));
            const QStringList faults = headingFaults(prices, language);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            // The fixed markups belong to the markup method alone.
            EXPECT_EQ(prices.columnByField(QStringLiteral("fixed_markup"))->visible(), chosen == 1);
            QStringList levels;
            for (int r = 0; r < prices.recordRowCount(); ++r)
                levels << prices.cellText(r, 0);
            const QString sale = language == kEnglish ? QStringLiteral("Sale Price ") : QStringLiteral("Цена продажи ");
            EXPECT_EQ(levels.value(0).toStdString(), (sale + QLatin1Char('1')).toStdString());
            EXPECT_EQ(levels.value(1).toStdString(), "Опт");
            EXPECT_EQ(levels.value(14).toStdString(), (sale + QStringLiteral("15")).toStdString());
        }
        method->setCurrentIndex(0);
    }
}

// The discount of a sales invoice and of a client order as their bottom lines show it: a
// percentage to two places, under a caption in the screen's language.
TEST_P(AssembledCaptionsTest, TheDocumentsDiscountReadsAsAPercentageToTwoPlaces)
{
    // 2 bread at 20 and 3 milk at 40 (4 bread at 20 in the order), a discount of 1.0234 on each.
    auto c = mainDb();
    c->execute(QStringLiteral("update list set sum_skid=1.0234, sum_skid_dol=1.0234 where nakl_number in (?, ?)"), {m_books.sale, m_books.order});
    const struct {
        QString window;
        int document;
        double percent;
    } documents[] = {{QStringLiteral("nakl_rashod"), m_books.sale, 100 * 5 * 1.0234 / (5 * 1.0234 + 160)},
                     {QStringLiteral("Order"), m_books.order, 100 * 4 * 1.0234 / (4 * 1.0234 + 80)}};
    for (const int language : {kEnglish, kRussian}) {
        SCOPED_TRACE(language);
        setParam(QStringLiteral("code_lng"), language);
        Program p = start();
        for (const auto& d : documents) {
            SCOPED_TRACE(d.window.toStdString());
            ASSERT_TRUE(MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), d.window, d.document));
            QApplication::processEvents();
            QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow();
            ASSERT_NE(sub, nullptr);
            sub->showMaximized();
            QTest::qWait(20);
            shot(*p.window, tag(language) + d.window);
            auto* header = sub->widget()->findChild<PropertyGrid*>();
            ASSERT_NE(header, nullptr);
            const QString caption = language == kEnglish ? QStringLiteral("Discount, %") : QStringLiteral("Скидка, %");
            const QString id = header->findByCaption(caption);
            ASSERT_FALSE(id.isEmpty()) << caption.toStdString();
            const QString shown = header->shownText(id);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+([.,]\\d{1,2})?$")).match(shown).hasMatch()) << shown.toStdString();
            EXPECT_NEAR(QString(shown).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), d.percent, 0.005) << shown.toStdString();
            sub->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The sales invoice's header pane on a Russian screen: every caption in Russian, and the values
// of the dates and of the discount type beside them read whole.
TEST_P(AssembledCaptionsTest, TheSalesInvoicesHeaderReadsInRussianAndWhole)
{
    setParam(QStringLiteral("code_lng"), kRussian);
    Program p = start();
    ASSERT_TRUE(MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), QStringLiteral("nakl_rashod"), m_books.sale));
    QApplication::processEvents();
    QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    QTest::qWait(30);
    auto* header = sub->widget()->findChild<PropertyGrid*>();
    ASSERT_NE(header, nullptr);
    QStringList faults;
    for (const QString& id : header->categories() + header->itemIds()) {
        if (header->isHidden(id))
            continue;
        if (const QString why = unreadable(header->caption(id), kRussian); !why.isEmpty())
            faults << header->caption(id) + QStringLiteral(": ") + why;
    }
    const int valueRoom = header->viewport()->width() - header->columnWidth(0);
    for (const QString& caption : {QStringLiteral("Дата накладной"), QStringLiteral("Тип скидки")}) {
        const QString id = header->findByCaption(caption);
        if (id.isEmpty()) {
            faults << caption + QStringLiteral(": not shown");
            continue;
        }
        const int needs = header->fontMetrics().horizontalAdvance(header->shownText(id));
        if (needs > valueRoom)
            faults << caption + QStringLiteral(": its value needs %1 of %2").arg(needs).arg(valueRoom);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The two import wizards, opened from the ribbon and walked as far as their options change:
// every option's caption and value, and every prompt of the document import, stand whole.
TEST_P(AssembledCaptionsTest, TheImportWizardsShowTheirOptionsAndPromptsWhole)
{
    for (const int language : {kEnglish, kRussian}) {
        SCOPED_TRACE(language);
        setParam(QStringLiteral("code_lng"), language);
        Program p = start();
        MainWindow& w = *p.window;

        ASSERT_TRUE(click(p, Cmd::ExcelImportWizard));
        auto* goods = child<GoodsImportWindow>(p);
        ASSERT_NE(goods, nullptr);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(goods->parentWidget()))
            sub->showMaximized();
        QApplication::processEvents();
        QStringList faults = optionFaults(*goods->options());
        chooseInNextFileDialog(importFixture(QStringLiteral("price_sheet.xls")));
        goods->options()->clickButton(QStringLiteral("file"));
        ASSERT_EQ(goods->step(), 1);
        ASSERT_TRUE(goods->grid()->setCurrentCell(4, 2));
        goods->options()->clickButton(QStringLiteral("firstRow"));
        QApplication::processEvents();
        shot(w, tag(language) + QStringLiteral("goods_import"));
        faults << optionFaults(*goods->options());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        w.mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The delivery note into the open purchase invoice, from its window's ribbon: the
        // header cells, the goods rows and the goods columns picked one step after another.
        ASSERT_NE(open(p, QStringLiteral("nakl_prihod"), m_books.purchase), nullptr);
        chooseInNextFileDialog(importFixture(QStringLiteral("delivery_note.xls")));
        ASSERT_TRUE(click(p, Cmd::DocumentImportWizard));
        QTest::qWait(70);
        auto* wizard = child<DocumentImportWindow>(p);
        ASSERT_NE(wizard, nullptr);
        ASSERT_EQ(wizard->step(), 1);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
            sub->showMaximized();
        QApplication::processEvents();
        faults.clear();
        const auto look = [&] {
            QApplication::processEvents();
            faults << optionFaults(*wizard->options()) << labelFaults(*wizard->prompt());
        };
        look();
        const QList<QPair<int, int>> picks{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {7, 1}, {10, 1}, {8, 4}, {8, 2}, {8, 3}, {8, 5}};
        for (const auto& [row, col] : picks) {
            ASSERT_TRUE(wizard->grid()->setCurrentCell(row, col));
            wizard->nextButton()->click();
            look();
        }
        EXPECT_EQ(wizard->step(), 11);
        shot(w, tag(language) + QStringLiteral("document_import"));
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

ORV_ON_BOTH_ENGINES(AssembledCaptionsTest);

} // namespace
