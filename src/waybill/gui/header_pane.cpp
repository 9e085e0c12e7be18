/*
 * Builds the collapsible header pane and fills its property grid from an item table. Each
 * showItems call rebuilds the grid, measures captions and values, and keeps the resulting width in
 * m_wanted, which sizeHint reports to the layout. Inside a splitter the pane also moves width to
 * or from one neighbour itself, both when it folds and when new items need more room. The width
 * held before folding is remembered so that unfolding can restore it.
 */
#include "waybill/gui/header_pane.h"

#include <QColor>

#include "lang/translate.h"
#include "platform/propertygrid/property_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

namespace {

const QString kGridName = QStringLiteral("PG");
constexpr int kPaneWidth = 300;
constexpr int kValueWidth = 110;       // a date, a number, a short choice
constexpr int kValueWidthMost = 170;   // the most the values may claim beside their captions

// The prefix keeps category ids apart from item ids, which are plain numbers: category 3 is
// "category3", the item with key 3 is "3".
QString categoryId(int index) { return QStringLiteral("category%1").arg(index); }

// A header value as the grid keeps it: dates as dates, Null as nothing.
QVariant shown(const HeaderItem& item)
{
    if (item.kind == HeaderItemKind::Date)
        return item.value.toDate();
    // A typed Null becomes an invalid variant, which the conversions in showItems turn into empty
    // text, 0 or an unchecked box; a list receives it as it is.
    if (item.value.isValid() && item.value.isNull())
        return QVariant();
    return item.value;
}

} // namespace

HeaderPane::HeaderPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DockingPane1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("paneTitle"));
    m_collapse = new QToolButton(this);
    m_collapse->setObjectName(QStringLiteral("paneCollapse"));
    m_collapse->setAutoRaise(true);
    m_collapse->setArrowType(Qt::LeftArrow);
    bar->addWidget(m_title, 1);
    bar->addWidget(m_collapse);
    layout->addLayout(bar);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("Picture1"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    m_grid = new PropertyGrid(m_body);
    m_grid->setObjectName(kGridName);
    body->addWidget(m_grid);
    layout->addWidget(m_body, 1);
    // A starting width only; a layout or splitter may give the pane another one.
    resize(kPaneWidth, height());
    connect(m_collapse, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
}

void HeaderPane::setTitle(const QString& title) { m_title->setText(title); }

QString HeaderPane::title() const { return m_title->text(); }

void HeaderPane::setCollapsed(bool collapsed)
{
    // Setting the same state again must not emit collapsedChanged or shift the splitter.
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    m_body->setVisible(!collapsed);
    m_title->setVisible(!collapsed);
    m_collapse->setArrowType(collapsed ? Qt::RightArrow : Qt::LeftArrow);
    const int folded = m_collapse->sizeHint().width();
    // The limit has to change before the splitter is resized below: a splitter respects its
    // children's maximum width, so an unfolding pane would otherwise stay a strip.
    setMaximumWidth(collapsed ? folded : QWIDGETSIZE_MAX);
    // The room the pane gives up is its neighbour's in the splitter, and comes back from it
    // when it unfolds: the splitter keeps its sizes otherwise, leaving a blank strip.
    if (auto* splitter = qobject_cast<QSplitter*>(parentWidget())) {
        QList<int> sizes = splitter->sizes();
        const int at = splitter->indexOf(this);
        // The neighbour is the pane to the right, or the one to the left when this pane is last. A
        // pane alone in the splitter gets -1 here and is left out by the next test.
        const int other = at + 1 < sizes.size() ? at + 1 : at - 1;
        if (at >= 0 && other >= 0 && sizes[at] + sizes[other] > 0) {
            if (collapsed && sizes[at] > folded)
                m_unfoldedWidth = sizes[at];
            const int total = sizes[at] + sizes[other];
            // The two panes' total stays the same, so other panes keep their sizes. With 300 and
            // 700 and a strip of 20, folding gives 20 and 980 and remembers 300; unfolding gives
            // 300 and 700 again. If the total has shrunk to 250 meanwhile, the pane takes 250 and
            // the neighbour 0.
            sizes[at] = std::min(total, collapsed ? folded : m_unfoldedWidth);
            sizes[other] = total - sizes[at];
            splitter->setSizes(sizes);
        }
    }
    emit collapsedChanged(collapsed);
}

void HeaderPane::showItems(Context& ctx, const QString& windowName, const HeaderItemTable& table)
{
    m_grid->clearItems();
    for (int c = 0; c < table.size(); ++c) {
        const HeaderCategory& category = table[c];
        const QString cid = categoryId(c);
        m_grid->addCategory(cid, TranslateWord(ctx, category.caption, windowName, kGridName));
        for (const HeaderItem& item : category.items) {
            const QString id = idOf(item.key);
            // Captions that are not to be translated are shown exactly as the table holds them.
            const QString caption = item.translateCaption ? TranslateWord(ctx, item.caption, windowName, kGridName) : item.caption;
            const QVariant value = shown(item);
            switch (item.kind) {
            case HeaderItemKind::Text: m_grid->addText(cid, id, caption, value.toString()); break;
            case HeaderItemKind::Number: m_grid->addNumber(cid, id, caption, value.toDouble()); break;
            case HeaderItemKind::Date: m_grid->addDate(cid, id, caption, value.toDate()); break;
            case HeaderItemKind::Check: m_grid->addCheck(cid, id, caption, value.toBool()); break;
            case HeaderItemKind::List: {
                QList<PropertyChoice> choices;
                for (const HeaderChoice& choice : item.choices)
                    choices << PropertyChoice{choice.shown, choice.stored};
                m_grid->addList(cid, id, caption, choices, value);
                break;
            }
            }
            // The flags are set by item id, so they come after the item has been added to the
            // grid.
            m_grid->setReadOnly(id, item.has(ItemReadOnly));
            m_grid->setListOnly(id, item.has(ItemListOnly));
            m_grid->setInplaceButton(id, item.has(ItemButton));
            m_grid->setCaptionBold(id, item.has(ItemBoldCaption));
            m_grid->setValueBold(id, item.has(ItemBoldValue));
            if (item.has(ItemRedValue))
                m_grid->setValueColor(id, QColor(255, 0, 0));
            m_grid->setHidden(id, item.has(ItemHidden));
        }
        m_grid->setCategoryExpanded(cid, category.expanded);
    }
    // Captions read whole: the caption column is as wide as its longest caption, and the pane
    // widens so that a date or a chosen discount type beside it reads whole too (a longer
    // free text, a client's name, may still be cut: the pane would crowd the lines out).
    m_grid->resizeColumnToContents(0);
    // A hint of 90 is raised to 110, 140 stays, and 400 is cut to 170, so one long text cannot set
    // the pane's width.
    const int values = std::clamp(m_grid->valuesWidthHint(), kValueWidth, kValueWidthMost);
    // The scroll bar's width is counted even while it is not shown, so its appearance does not cut
    // the values. Captions of 150, values of 140, a frame of 1 and a scroll bar of 17 make 150 +
    // 140 + 2 + 17 = 309.
    m_wanted = m_grid->columnWidth(0) + values + m_grid->frameWidth() * 2 + m_grid->verticalScrollBar()->sizeHint().width();
    updateGeometry();
    // The pane only grows here, never shrinks, so a wider setting by the user survives new items.
    // While folded or not visible it is left alone, and the new width is known through sizeHint.
    if (auto* splitter = qobject_cast<QSplitter*>(parentWidget()); splitter && !m_collapsed && isVisible() && width() < m_wanted) {
        QList<int> sizes = splitter->sizes();
        const int at = splitter->indexOf(this);
        const int next = at + 1 < sizes.size() ? at + 1 : at - 1;
        if (at >= 0 && next >= 0 && next < sizes.size()) {
            // The neighbour is not pushed below 170: when 360 is wanted and the sizes are 300 and
            // 200, the pane grows by 30, not 60, giving 330 and 170. A neighbour already under 170
            // gives nothing.
            const int grow = std::min(m_wanted - sizes[at], std::max(0, sizes[next] - kValueWidthMost));
            sizes[at] += grow;
            sizes[next] -= grow;
            splitter->setSizes(sizes);
        }
    }
}

QSize HeaderPane::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    // Folded, the hint is the layout's own, so the usual width is not claimed for a strip.
    return m_collapsed ? hint : QSize(std::max({hint.width(), kPaneWidth, m_wanted}), hint.height());
}

} // namespace orv
