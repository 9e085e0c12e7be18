/*
 * Fits a table's columns to its width by letting headings wrap between words. Each visible column
 * gets a least width, from its widest cell or longest word, and a wanted width that holds the
 * heading on one line. The final width lies between the two, and the header's height follows from
 * the tallest heading at those widths.
 */
#include "catalog/gui/wrapped_headings.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace orv {

namespace {

constexpr int kWrapped = int(Qt::AlignCenter) | int(Qt::TextWordWrap);
// A heading size large enough for the style's margins to be told from it.
constexpr int kProbe = 10000;

// Where the style puts a heading's text in a heading of this size.
QRect labelRect(const QHeaderView& header, int width, int height)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, width, height);
    return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
}

} // namespace

// Needs a model, and the table at its intended size: the width is read once, so a later resize
// calls for another run.
void fitWrappedHeadings(QTableView& table)
{
    QHeaderView& header = *table.horizontalHeader();
    header.setDefaultAlignment(Qt::Alignment(kWrapped));
    const QFontMetrics metrics(header.font());
    const QRect probe = labelRect(header, kProbe, kProbe);
    // If the style leaves a label 9992 wide in the 10000 probe, the side margins are 8.
    const int sideMargins = kProbe - probe.width();
    const int lineMargins = kProbe - probe.height();

    struct Column {
        int index;
        QString heading;
        int least;
        int wanted;
    };
    QList<Column> shown;
    int least = 0;
    int wanted = 0;
    for (int c = 0; c < header.count(); ++c) {
        if (table.isColumnHidden(c))
            continue;
        const QString heading = table.model()->headerData(c, Qt::Horizontal).toString();
        int longestWord = 0;
        for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word) + 1);
        // The widest cell (an editor placed in one counts), as the view itself measures it.
        const int cells = static_cast<const QAbstractItemView&>(table).sizeHintForColumn(c);
        const Column column{c, heading, std::max(cells, longestWord + sideMargins),
                            std::max(cells, metrics.horizontalAdvance(heading) + 1 + sideMargins)};
        least += column.least;
        wanted += column.wanted;
        shown << column;
    }
    // Space for the vertical scroll bar is set aside whether or not it is showing.
    const int room = table.width() - 2 * table.frameWidth() - table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table.verticalScrollBar());
    int tallest = 0;
    for (const Column& column : shown) {
        int width = column.wanted;
        // With least 300, wanted 500 and room 400, a column of 60 to 100 gets 60 + 40 * 100 / 200
        // = 80. The divisor cannot be 0 here, since wanted > room > least.
        if (wanted > room)
            width = room <= least ? column.least : column.least + int(qint64(column.wanted - column.least) * (room - least) / (wanted - least));
        header.resizeSection(column.index, width);
        const QRect label = labelRect(header, width, kProbe);
        tallest = std::max(tallest, metrics.boundingRect(QRect(0, 0, label.width(), kProbe), kWrapped, column.heading).height());
    }
    // With no visible column the height is still that of one text line plus margins.
    header.setFixedHeight(std::max(tallest + lineMargins, metrics.height() + lineMargins));
}

} // namespace orv
