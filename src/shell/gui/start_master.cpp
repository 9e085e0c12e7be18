#include "shell/gui/start_master.h"

#include "windowkit/window_registry.h"
#include "common/settings/empty_reference_books.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/users.h"
#include "settings/settings_pages.h"
#include "shell/gui/clickable_label.h"
#include "shell/gui/task_panel.h"
#include "workstation/context.h"
#include "workstation/window_names.h"
#include "session/global_setting.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace orv {

namespace {

const QString kForm = QStringLiteral("StartMaster");
const QString kListField = QStringLiteral("List1");
const QString kPanelField = QStringLiteral("wndTaskPanel");

// Sizes of the wizard, in pixels.
constexpr QSize kWizardSize(800, 589);
constexpr QRect kTaskPanelRect(0, 81, 241, 475);
constexpr QRect kPageRect(243, 81, 550, 424);
constexpr QSize kPictureSize(220, 150);
constexpr QSize kFloatPanelSize(261, 47);

struct PageRow {
    const char* title;
    const char* description;
    const char* addNew;   // the second description, or null
    const char* window;
};
// The pages by index: what each describes and the list window it opens. The last, the firm's
// details, opens the settings on their page.
constexpr PageRow kPageRows[StartMaster::kPages] = {
    {"Refbook point", "Refbook point describe", nullptr, "point_list"},
    {"Refbook users", "Refbook users describe", nullptr, "user_list"},
    {"Refbook articles", "Refbook articles describe", nullptr, "articl_list"},
    {"Refbook clients", "Refbook clients describe", nullptr, "cli_list"},
    {"Refbook tovars", "Refbook tovars describe", nullptr, "tovar_sprav_list"},
    {"Refbook clients group", "Refbook clients group describe", "Refbook add new describe", "cli_group_list"},
    {"Refbook tovars group", "Refbook tovars group describe", nullptr, "tovar_sprav_list"},
    {"Refbook UOM", "Refbook UOM describe", "Refbook add new describe", "uom_list"},
    {"Refbook firm", "Refbook firm describe", nullptr, nullptr},
};
constexpr int kFirmPage = 8;
// The settings page of the firm's details: the first of the global settings.
constexpr int kFirmSettingsGroup = 2;
constexpr int kFirmSettingsItem = 1;

struct TaskRow {
    int group;        // position of the group, from 1
    const char* caption;
    int icon;         // from 1
    int page;
};
constexpr const char* kGroupCaptions[] = {"REFBOOK_cli_group", "REFBOOK_tov_group", "REFBOOK_etc"};
// The items of the task panel in order within their groups.
constexpr TaskRow kTaskRows[] = {
    {1, "Add a clients group", 1, 5}, {1, "Add a client", 2, 3},
    {2, "Add a UOM", 4, 7}, {2, "Add a tovars group", 3, 6}, {2, "Add a tovar", 5, 4},
    {3, "Add a point", 6, 0}, {3, "Add a user", 7, 1}, {3, "Add a article", 8, 2},
    // Only while the firm's details are wanted (see firmWanted).
    {3, "Enter the firm", 9, kFirmPage},
};

struct ListRow {
    int bit;          // of the empty reference books
    const char* entry;
    int page;
};
constexpr ListRow kListRows[] = {
    {128, "list refbook clients group", 5}, {64, "list refbook clients", 3}, {32, "list refbook uom", 7},
    {16, "list refbook tovar group", 6},    {8, "list refbook tovar", 4},    {4, "list refbook points", 0},
    {2, "list refbook users", 1},           {1, "list refbook articles", 2},
};

// The page that follows a page on "Next>"; page 2 goes back to the action list.
constexpr int kNoPage = -1;
constexpr int kLastPage = 2;
constexpr int kFirstPage = 5;
constexpr int kNextPage[StartMaster::kPages] = {1, 2, kNoPage, 7, 0, 3, 4, 6};

// The pictures of the task panel's items, by number from 1.
QList<QIcon> taskPanelIcons()
{
    QStyle* s = QApplication::style();
    return {s->standardIcon(QStyle::SP_DirIcon),         s->standardIcon(QStyle::SP_FileDialogContentsView),
            s->standardIcon(QStyle::SP_DirOpenIcon),     s->standardIcon(QStyle::SP_FileDialogListView),
            s->standardIcon(QStyle::SP_FileIcon),        s->standardIcon(QStyle::SP_ComputerIcon),
            s->standardIcon(QStyle::SP_DialogYesButton), s->standardIcon(QStyle::SP_FileDialogDetailedView),
            s->standardIcon(QStyle::SP_DirHomeIcon)};
}

// The firm's details are asked for while its name is not entered, of an administrator (the
// settings show their page to administrators only).
bool firmWanted(Context& ctx)
{
    return setting::read(ctx, setting::FirmName).trimmed().isEmpty() && AdminIsAccess(ctx, ctx.activeUser());
}

// The picture of a page: the book's sign on a light card.
QPixmap pictureOf(const QIcon& icon)
{
    QPixmap pixmap(kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient ground(card.topLeft(), card.bottomLeft());
    ground.setColorAt(0, QColor(0xfa, 0xfc, 0xff));
    ground.setColorAt(1, QColor(0xd6, 0xe4, 0xf5));
    p.setBrush(ground);
    p.setPen(QColor(0x8d, 0xb2, 0xe3));
    p.drawRoundedRect(card, 10, 10);
    icon.paint(&p, QRect(kPictureSize.width() / 2 - 40, kPictureSize.height() / 2 - 40, 80, 80));
    return pixmap;
}

QFont sized(QFont font, double points, bool bold)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QString StartMaster::pageWindow(int page)
{
    return page >= 0 && page < kPages ? QString::fromLatin1(kPageRows[page].window) : QString();
}

StartMaster::StartMaster(Context& ctx, WindowRegistry& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_ctx(ctx), m_windows(windows)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Master"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* title = new QLabel(QStringLiteral("Welcome wizard first filling"), this);
    title->setObjectName(QStringLiteral("BannerTitle"));
    title->setFont(sized(title->font(), 12, true));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 14, kWizardSize.width(), 28);
    auto* subtitle = new QLabel(QStringLiteral("Please choose the action from list"), this);
    subtitle->setObjectName(QStringLiteral("BannerText"));
    subtitle->setFont(sized(subtitle->font(), 9.75, false));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setGeometry(0, 46, kWizardSize.width(), 22);

    m_taskPanel = new TaskPanel(this);
    m_taskPanel->setGeometry(kTaskPanelRect);
    connect(m_taskPanel, &TaskPanel::itemClicked, this, &StartMaster::TaskPanel_ItemClick);

    m_actionArea = new QWidget(this);
    m_actionArea->setObjectName(QStringLiteral("ActionArea"));
    m_actionArea->setGeometry(kPageRect);
    auto* heading = new QLabel(QStringLiteral("Select action from list"), m_actionArea);
    heading->setObjectName(QStringLiteral("ListHeading"));
    heading->setFont(sized(heading->font(), 12, true));
    heading->setGeometry(12, 8, kPageRect.width() - 24, 28);
    m_list = new QListWidget(m_actionArea);
    m_list->setObjectName(kListField);
    m_list->setGeometry(12, 42, kPageRect.width() - 24, kPageRect.height() - 50);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    const QList<QIcon> icons = taskPanelIcons();
    const int pictureIcon[kPages] = {6, 7, 8, 2, 5, 1, 3, 4, 9};
    for (int i = 0; i < kPages; ++i) {
        QFrame* page = makePage(i);
        m_pictures.at(i)->setPixmap(pictureOf(icons.at(pictureIcon[i] - 1)));
        m_pages << page;
    }

    const int buttonTop = kPageRect.bottom() + 14;
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setObjectName(QStringLiteral("btnHelp"));
    m_help->setGeometry(kPageRect.left() + 10, buttonTop, 100, 28);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_cancel->setGeometry(kWizardSize.width() - 230, buttonTop, 100, 28);
    m_next = new QPushButton(QStringLiteral("Next>"), this);
    m_next->setObjectName(QStringLiteral("Command2"));
    m_next->setGeometry(kWizardSize.width() - 120, buttonTop, 100, 28);
    m_next->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &StartMaster::Command1_Click);
    connect(m_next, &QPushButton::clicked, this, &StartMaster::Command2_Click);

    Form_Load();
}

StartMaster::~StartMaster() = default;

void StartMaster::showInFront(QWidget* mainWindow)
{
    // Centred on the screen the main window is on.
    if (QScreen* screen = mainWindow && mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    show();
    QTimer::singleShot(0, this, [this, main = QPointer<QWidget>(mainWindow)] {
        // Never over a dialog that came up meanwhile, nor taking the keyboard from another window.
        if (!isVisible() || QApplication::activeModalWidget())
            return;
        raise();
        QWidget* active = QApplication::activeWindow();
        if (!active || active == this || active == main)
            activateWindow();
    });
}

QFrame* StartMaster::makePage(int page)
{
    const PageRow& row = kPageRows[page];
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Picture1_%1").arg(page));
    frame->setAutoFillBackground(true);
    frame->setFrameShape(QFrame::StyledPanel);
    const int width = kPageRect.width() - 30;

    auto* title = new QLabel(QString::fromLatin1(row.title), frame);
    title->setObjectName(QStringLiteral("PageTitle%1").arg(page));
    title->setFont(sized(title->font(), 12, true));
    title->setGeometry(15, 10, width, 28);
    auto* text = new QLabel(QString::fromLatin1(row.description), frame);
    text->setObjectName(QStringLiteral("PageText%1").arg(page));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setGeometry(15, 46, width, row.addNew ? 80 : 150);
    if (row.addNew) {
        auto* more = new QLabel(QString::fromLatin1(row.addNew), frame);
        more->setObjectName(QStringLiteral("PageMore%1").arg(page));
        more->setWordWrap(true);
        more->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        more->setGeometry(15, 130, width, 66);
    }
    auto* picture = new ClickableLabel(frame);
    picture->setObjectName(QStringLiteral("Picture3_%1").arg(page));
    picture->setGeometry(15, 204, kPictureSize.width(), kPictureSize.height());
    picture->setCursor(Qt::PointingHandCursor);
    connect(picture, &ClickableLabel::clicked, this, [this, page] { Picture3_Click(page); });
    // The firm's page opens the settings, not a list.
    auto* link = new ClickableLabel(QLatin1String(page == kFirmPage ? "Enter the firm" : "Edit this refbook"), frame);
    link->setObjectName(QStringLiteral("Label1_%1").arg(page));
    QFont linkFont = sized(link->font(), 12, true);
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    QPalette red = link->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    link->setPalette(red);
    link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    link->setGeometry(0, kPageRect.height() - 44, kPageRect.width() - 15, 30);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &ClickableLabel::clicked, this, [this, page] { Label1_Click(page); });
    m_links << link;
    m_pictures << picture;
    return frame;
}

QLabel* StartMaster::pageLink(int page) const
{
    return m_links.value(page);
}

QLabel* StartMaster::pagePicture(int page) const
{
    return m_pictures.value(page);
}

void StartMaster::Form_Load()
{
    HidePages();
    setFixedSize(kWizardSize);
    CreateTaskPanel();
    TranslateForm(m_ctx, this);
    InitListBox();
}

void StartMaster::HidePages()
{
    for (QFrame* page : m_pages) {
        page->setGeometry(kPageRect);
        page->setVisible(false);
    }
}

void StartMaster::CreateTaskPanel()
{
    guarded(m_ctx, QStringLiteral("CreateTaskPanel"), [&] { m_firmWanted = firmWanted(m_ctx); });
    int group = 0;
    for (const TaskRow& row : kTaskRows) {
        if (row.page == kFirmPage && !m_firmWanted)
            continue;
        if (row.group != group) {
            group = row.group;
            m_taskPanel->addGroup(group, TranslateWord(m_ctx, QString::fromLatin1(kGroupCaptions[group - 1]), kForm, kPanelField));
        }
        m_taskPanel->addItem(group, 0, TranslateWord(m_ctx, QString::fromLatin1(row.caption), kForm, kPanelField), row.icon);
    }
    m_taskPanel->setIcons(taskPanelIcons());
}

void StartMaster::InitListBox()
{
    guarded(m_ctx, QStringLiteral("InitListBox"), [&] {
        int mask = EmptySpravMask(m_ctx);
        m_list->clear();
        m_firmWanted = firmWanted(m_ctx);
        if (m_firmWanted)
            m_list->addItem(TranslateWord(m_ctx, QStringLiteral("list refbook firm"), kForm, kListField));
        for (const ListRow& row : kListRows) {
            if (row.bit == 1)
                break;
            if (mask / row.bit > 0) {
                m_list->addItem(TranslateWord(m_ctx, QString::fromLatin1(row.entry), kForm, kListField));
                mask -= row.bit;
            }
        }
        if (mask > 0)
            m_list->addItem(TranslateWord(m_ctx, QString::fromLatin1(kListRows[std::size(kListRows) - 1].entry), kForm, kListField));
    });
}

int StartMaster::visiblePage() const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (!m_pages.at(i)->isHidden())
            return i;
    return kNoPage;
}

void StartMaster::showPage(int page)
{
    HidePages();
    m_pages.at(page)->setVisible(true);
    m_pages.at(page)->raise();
}

int StartMaster::chosenEntryPage() const
{
    QListWidgetItem* selected = m_list->currentItem();
    if (!selected || !selected->isSelected())
        return kNoPage;
    const QString text = selected->text();
    if (m_firmWanted && TranslateWord(m_ctx, QStringLiteral("list refbook firm"), kForm, kListField) == text)
        return kFirmPage;
    for (const ListRow& row : kListRows)
        if (TranslateWord(m_ctx, QString::fromLatin1(row.entry), kForm, kListField) == text)
            return row.page;
    return kNoPage;
}

void StartMaster::List1_DblClick()
{
    const int page = chosenEntryPage();
    if (page != kNoPage)
        showPage(page);
}

void StartMaster::TaskPanel_ItemClick(int groupPosition, int itemPosition)
{
    int position = 0;
    int group = 0;
    for (const TaskRow& row : kTaskRows) {
        position = row.group == group ? position + 1 : 1;
        group = row.group;
        if (row.group == groupPosition && position == itemPosition) {
            showPage(row.page);
            return;
        }
    }
}

void StartMaster::Command2_Click()
{
    const int page = visiblePage();
    // From the list the walk through the books starts at its first page, whatever the list
    // shows chosen (a double click opens that entry's page); the firm's page, reached from its
    // entry and the panel, leads into the walk too.
    if (page == kNoPage || page == kFirmPage) {
        showPage(kFirstPage);
    } else if (page == kLastPage) {
        HidePages();
        InitListBox();
    } else {
        showPage(kNextPage[page]);
    }
}

void StartMaster::Label1_Click(int page)
{
    if (page == kFirmPage) {
        openFirmSettings();
        return;
    }
    guarded(m_ctx, QStringLiteral("Label1_Click"), [&] {
        // A list this version does not have yet says so; then there is nothing to come back from.
        if (!MenuCompiler::FormShowRefresh(m_ctx, m_windows, pageWindow(page)))
            return;
        if (!m_floatPanel)
            m_floatPanel = new StartMasterFloatPanel(m_ctx, this);
        m_floatPanel->show();
        m_floatPanel->raise();
    });
}

void StartMaster::openFirmSettings()
{
    guarded(m_ctx, QStringLiteral("Label1_Click"), [&] {
        // The settings open on the firm's details; the list then shows what is still wanted.
        settings::choosePage(m_ctx, kFirmSettingsGroup, kFirmSettingsItem);
        if (!MenuCompiler::FormShowModal(m_ctx, m_windows, WindowNames::SettingsDialog))
            return;
        // The settings went over the main window, which came to the front with them.
        raise();
        activateWindow();
        if (!firmWanted(m_ctx)) {
            HidePages();
            InitListBox();
        }
    });
}

void StartMaster::Picture3_Click(int page)
{
    if (ShowMessage(m_ctx, Msg::OpenReferenceBookQuestion, {}, vbYesNo) == vbNo)
        return;
    Label1_Click(page);
}

void StartMaster::Command1_Click()
{
    close();
}

void StartMaster::Form_Activate()
{
    if (m_floatPanel)
        m_floatPanel->hide();
}

bool StartMaster::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

StartMasterFloatPanel::StartMasterFloatPanel(Context& ctx, StartMaster* wizard, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_wizard(wizard), m_label(new ClickableLabel(QStringLiteral("Back to master"), this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("StartMasterFloatPanel"));
    setWindowTitle(QStringLiteral("Master"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kFloatPanelSize);
    m_label->setObjectName(QStringLiteral("Label1"));
    QFont f = sized(m_label->font(), 9.75, true);
    f.setUnderline(true);
    m_label->setFont(f);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(rect());
    m_label->setCursor(Qt::PointingHandCursor);
    setLabelColor(Qt::red);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &StartMasterFloatPanel::Timer1_Timer);
    connect(static_cast<ClickableLabel*>(m_label), &ClickableLabel::clicked, this, &StartMasterFloatPanel::Label1_Click);
    TranslateForm(ctx, this);
}

bool StartMasterFloatPanel::blinking() const
{
    return m_timer->isActive();
}

QColor StartMasterFloatPanel::labelColor() const
{
    return m_label->palette().color(QPalette::WindowText);
}

void StartMasterFloatPanel::setLabelColor(const QColor& color)
{
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, color);
    m_label->setPalette(p);
}

void StartMasterFloatPanel::Timer1_Timer()
{
    setLabelColor(labelColor() == QColor(Qt::red) ? QColor(Qt::yellow) : QColor(Qt::red));
    if (++m_blinkCount >= kBlinkTicks) {
        m_timer->stop();
        m_blinkCount = 0;
    }
}

void StartMasterFloatPanel::Label1_Click()
{
    if (!m_wizard) {
        close();
        return;
    }
    m_wizard->show();
    m_wizard->raise();
    m_wizard->activateWindow();
}

bool StartMasterFloatPanel::event(QEvent* event)
{
    // A blink runs to its end: activating the panel again during one does not lengthen it.
    if (event->type() == QEvent::WindowActivate && !m_timer->isActive())
        m_timer->start();
    return QWidget::event(event);
}

void StartMasterFloatPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Label1_Click();
    QWidget::mouseReleaseEvent(event);
}

} // namespace orv
