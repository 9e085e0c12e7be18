/*
 * Decides whether a news row is shown and shows it in a small frameless window. The constructor
 * takes what it needs from the row, places the window and starts both the fade and the closing
 * timer. Only a click stores the row's id as read, which then makes newsRowIsNew reject it; a
 * window closed by the timer stores nothing.
 */
#include "news_popup.h"

#include "news_row.h"
#include "news_settings.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 270;
constexpr int kHeight = 100;
constexpr int kFadeMs = 500;
constexpr int kShownMs = 15000;
} // namespace

bool newsRowIsNew(const NewsRow& row, const NewsSettings& settings)
{
    const std::optional<int> id = row.RowId();
    // RowId gives 0 when the service sent no usable answer, so a failed request ends here too.
    if (!id || *id <= 0)
        return false;
    const std::optional<int> last = settings.lastReadNews();
    return last && *id > *last;
}

// The settings are kept by reference and must outlive the window; the row is read only during
// construction.
NewsPopUp::NewsPopUp(const NewsRow& row, NewsSettings& settings, int bottomPosition)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_settings(settings), m_rowId(row.RowId().value_or(0)),
      m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("NewsPopUpContainer"));
    // Leaves the keyboard focus in the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 10, 4, 4);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("QUONSEL News:"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignHCenter);
    QFont titleFont(QStringLiteral("Arial"), 12);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    // A date that cannot be read leaves its line out.
    if (const std::optional<QDate> date = row.RowDate()) {
        auto* day = new QLabel(QLocale().toString(*date, QLocale::ShortFormat), this);
        day->setObjectName(QStringLiteral("date"));
        day->setAlignment(Qt::AlignHCenter);
        day->setFont(QFont(QStringLiteral("Arial")));
        layout->addWidget(day);
    }
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_name->setWordWrap(true);
    m_name->setFont(QFont(QStringLiteral("Arial")));
    m_name->setTextFormat(Qt::RichText);
    // The label shows rich text, so the name is escaped to appear literally. The href is only a
    // marker: the click arrives as linkActivated, and openNews works out the address.
    m_name->setText(QStringLiteral("<a href=\"news\">%1</a>").arg(row.RowName().toHtmlEscaped()));
    connect(m_name, &QLabel::linkActivated, this, [this] { openNews(); });
    layout->addWidget(m_name, 1);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // QRect's bottom and right are the last pixels inside, hence the + 1. On an area of 1920
        // by 1040 at the origin the window's corner goes to 1650, 940.
        const int bottom = bottomPosition > 0 ? bottomPosition : area.bottom() + 1;
        move(area.right() + 1 - kWidth, bottom - kHeight);
    }
    // Set before the window is shown, so that it does not flash up opaque ahead of the fade.
    setWindowOpacity(0);
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(kFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start();
    QTimer::singleShot(kShownMs, this, &QWidget::close);
    // Qt sets this by itself for ordinary windows but not for a tool window; without it closing
    // the pop-up would not end the event loop.
    setAttribute(Qt::WA_QuitOnClose);
}

void NewsPopUp::openNews()
{
    // Each of the two is done even when the other fails; without a site there is no page to open.
    const QUrl page = m_settings.newsPage(m_rowId);
    if (!page.host().isEmpty())
        QDesktopServices::openUrl(page);
    m_settings.setLastReadNews(m_rowId);
}
