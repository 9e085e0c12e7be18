/*
 * Hangs one grid under a row of another as a drop-down, opened and closed by marks in the parent's
 * row header. A click on a mark goes to toggle(), open() lets listeners of childOpening fill the
 * child or refuse, and placeUnder() sets the popup's place and size. Every closing ends in
 * closed(), whether it was asked for or the popup was hidden by itself. The header and the link
 * share the open row, so the header is repainted whenever that changes.
 */
#include "platform/grid/child_grid.h"

#include "platform/grid/data_grid.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orv {

namespace {

constexpr int kMarkColumnWidth = 15;
constexpr int kMarkBox = 8;
constexpr int kIndent = 8;
// However small the parent, a share shows this many of the child's rows.
constexpr int kFewestRows = 3;

// The window the drop-downs hang in: a child grid's own child drops down within the window
// the first drop-down came from, not within that drop-down.
QWidget* ownerWindow(QWidget& widget)
{
    // Climbs from popup to the window of the popup's parent: for a grid inside a drop-down it
    // passes that drop-down and stops at the first window that is no popup, or at a popup without
    // a parent.
    QWidget* window = widget.window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// The row-selector column of a parent grid: an expand mark on every record row ("+", "-" on the
// row whose child is open); a click on it opens or closes that row's child.
class ExpandMarks : public QHeaderView {
public:
    ExpandMarks(DataGrid& grid, ChildGridLink& link) : QHeaderView(Qt::Vertical, &grid), m_grid(&grid), m_link(&link)
    {
        // The row heights are taken over from the header still in place, so the marks line up with
        // the rows; the constructor must run before setVerticalHeader() puts this one in.
        const QHeaderView* before = grid.verticalHeader();
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultSectionSize(before->defaultSectionSize());
        setMinimumSectionSize(before->minimumSectionSize());
        setSectionsClickable(true);
    }

    QSize sizeHint() const override { return {kMarkColumnWidth, QHeaderView::sizeHint().height()}; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->fillRect(rect, palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        // Rows past the records get the background and the edge line but no mark.
        if (!m_grid || logicalIndex >= m_grid->recordRowCount())
            return;
        const QColor color = m_grid->expandColor().isValid() ? m_grid->expandColor() : palette().color(QPalette::WindowText);
        const QRect box(rect.center().x() - kMarkBox / 2, rect.center().y() - kMarkBox / 2, kMarkBox, kMarkBox);
        painter->setPen(color);
        painter->drawRect(box);
        const int middleY = box.center().y();
        const int middleX = box.center().x();
        painter->drawLine(box.left() + 2, middleY, box.right() - 2, middleY);
        // The horizontal stroke is already drawn; this vertical one makes it a plus, and leaving
        // it out for the open row makes a minus.
        if (!m_link || m_link->openRow() != logicalIndex)
            painter->drawLine(middleX, box.top() + 2, middleX, box.bottom() - 2);
    }
    // The base class is not called, so a press here does none of a header's usual work such as
    // selecting the row. A press below the last section gives row -1 and is ignored.
    void mousePressEvent(QMouseEvent* event) override
    {
        const int row = logicalIndexAt(event->position().toPoint());
        if (m_link && row >= 0 && event->button() == Qt::LeftButton)
            m_link->toggle(row);
        event->accept();
    }

private:
    QPointer<DataGrid> m_grid;
    QPointer<ChildGridLink> m_link;
};

} // namespace

// The popup and this link belong to the parent grid, and the layout moves the child into the
// popup. The parent's model must already be set, as the closing signals are connected to the model
// it has at this moment.
ChildGridLink::ChildGridLink(DataGrid& parent, DataGrid& child) : QObject(&parent), m_parent(&parent), m_child(&child)
{
    m_popup = new QFrame(&parent, Qt::Popup);
    m_popup->setObjectName(child.objectName() + QStringLiteral("Drop"));
    m_popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption = new QLabel(m_popup);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setMargin(3);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Button);
    m_caption->setForegroundRole(QPalette::ButtonText);
    layout->addWidget(m_caption);
    layout->addWidget(&child);
    child.show();
    showCaption();
    // Watched for changes of its title; the popup is watched further down for being hidden.
    child.installEventFilter(this);
    m_popup->hide();
    m_popup->installEventFilter(this);
    parent.setVerticalHeader(new ExpandMarks(parent, *this));
    parent.verticalHeader()->show();
    // New, fewer or reordered rows in the parent: whatever hung under a row is gone.
    connect(parent.model(), &QAbstractItemModel::modelAboutToBeReset, this, &ChildGridLink::close);
    connect(parent.model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &ChildGridLink::close);
    connect(parent.model(), &QAbstractItemModel::layoutAboutToBeChanged, this, &ChildGridLink::close);
}

ChildGridLink::~ChildGridLink() = default;

DataGrid* ChildGridLink::parentGrid() const
{
    return m_parent;
}

DataGrid* ChildGridLink::childGrid() const
{
    return m_child;
}

QSize ChildGridLink::childSize() const
{
    // A fixed size wins over the share of the parent.
    if (m_fixed.isValid() || !m_parent || !m_child)
        return m_fixed;
    const QSize whole = m_parent->size();
    const int width = whole.width() > m_narrower ? whole.width() - m_narrower : whole.width();
    const int caption = m_caption && !m_caption->text().isEmpty() ? m_caption->sizeHint().height() : 0;
    const int fewest = caption + m_child->horizontalHeader()->sizeHint().height() + kFewestRows * m_child->rowHeight() +
                       m_child->horizontalScrollBar()->sizeHint().height() + 2 * m_child->frameWidth();
    // A parent of 600 by 400 with 40 less in width and a divisor of 2 gives 560 by 200, or more
    // height when the caption, the header, three rows and the scroll bar need it. If the parent is
    // not wider than the reduction, its whole width is used.
    return {std::max(1, width), std::max(fewest, whole.height() / m_heightDivisor)};
}

void ChildGridLink::setChildSize(const QSize& size)
{
    m_fixed = size;
    if (isOpen())
        placeUnder(m_openRow);
}

void ChildGridLink::setChildShare(int narrower, int heightDivisor)
{
    // An invalid fixed size is what switches childSize() back to the share. The divisor is kept at
    // 1 or more, as the height is divided by it.
    m_fixed = QSize();
    m_narrower = std::max(0, narrower);
    m_heightDivisor = std::max(1, heightDivisor);
    if (isOpen())
        placeUnder(m_openRow);
}

bool ChildGridLink::isOpen() const
{
    return m_open && m_popup && m_popup->isVisible();
}

bool ChildGridLink::open(int row)
{
    if (!m_parent || !m_child || !m_popup || row < 0 || row >= m_parent->recordRowCount())
        return false;
    // The earlier child is closed first, so its childClosed comes before the childOpening of the
    // new row.
    close();
    m_parent->setRow(row);
    bool cancel = false;
    // Sent before the popup is placed, so a size or title a listener sets now is already used. A
    // refusal leaves the parent on the new row with no child open.
    emit childOpening(row, cancel);
    if (cancel)
        return false;
    m_openRow = row;
    placeUnder(row);
    // Set before the popup shows, because closed() ignores a hide while this is false.
    m_open = true;
    m_popup->show();
    m_popup->raise();
    m_child->setFocus();
    m_parent->verticalHeader()->viewport()->update();
    return true;
}

void ChildGridLink::close()
{
    // Hiding the popup leads to closed() through the event filter; the direct call covers a popup
    // that is already hidden or gone.
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
    else
        closed();
}

void ChildGridLink::toggle(int row)
{
    if (isOpen() && m_openRow == row)
        close();
    else
        open(row);
}

// Under the row, from a little right of the grid's left edge; up over the row when there is no
// room under it in the owner's window.
void ChildGridLink::placeUnder(int row)
{
    QWidget* viewport = m_parent->viewport();
    const int top = m_parent->rowViewportPosition(row);
    const int bottom = top + m_parent->rowHeight();
    const int frame = 2 * m_popup->frameWidth();
    const QSize content = childSize();
    // The frame is added around the content, so the child and its caption get the full
    // childSize().
    const QSize size(std::max(1, content.width()) + frame, std::max(1, content.height()) + frame);
    QPoint at = viewport->mapToGlobal(QPoint(kIndent, bottom));
    const QWidget* window = ownerWindow(*m_parent);
    const QPoint windowTop = window->mapToGlobal(QPoint(0, 0));
    const int windowBottom = windowTop.y() + window->height();
    // With a row from 680 to 700, a popup 200 high and a window ending at 850, the lower edge
    // would be at 900, so the popup goes above the row at 480. It does not start higher than the
    // window's top.
    if (at.y() + size.height() > windowBottom)
        at.setY(std::max(windowTop.y(), viewport->mapToGlobal(QPoint(0, top)).y() - size.height()));
    m_popup->setGeometry(QRect(at, size));
}

// The caption strip names what the child shows, as its window title does; no title, no strip.
void ChildGridLink::showCaption()
{
    if (!m_caption || !m_child)
        return;
    const QString title = m_child->windowTitle();
    m_caption->setText(title);
    m_caption->setVisible(!title.isEmpty());
}

bool ChildGridLink::eventFilter(QObject* watched, QEvent* event)
{
    // A popup is also hidden by the platform, for instance on a click outside it, without close()
    // being called; catching the event here covers both ways.
    if (watched == m_popup && event->type() == QEvent::Hide)
        closed();
    if (watched == m_child && event->type() == QEvent::WindowTitleChange)
        showCaption();
    return QObject::eventFilter(watched, event);
}

void ChildGridLink::closed()
{
    // Makes childClosed come once for an opening, however many ways lead here. The flag is cleared
    // before the signal, so a listener that calls close() again does not start a second round.
    if (!m_open)
        return;
    m_open = false;
    if (m_parent)
        m_parent->verticalHeader()->viewport()->update();
    emit childClosed();
}

} // namespace orv
