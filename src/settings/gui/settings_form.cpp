/*
 * Builds the settings window from the tables settingsPages() and settingKeys() and ties its
 * controls to a settings model. makeControl gives a key its control, a redraw function in m_show
 * (by key name) and an entry in m_controls (by control name). A change by the user goes through
 * edit() to the model, which answers with the keys that changed; those are redrawn and the
 * enabling is worked out again. Form_Load must load the model before it builds pages. It also
 * stops the server timer, which done() may start again.
 */
#include "settings/gui/settings_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "db/best_effort.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/gui/translator_window.h"
#include "lang/translate.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "settings/ftp_test.h"
#include "settings/setting_values.h"
#include "settings/settings_pages.h"
#include "shell/gui/base_connector.h"
#include "shell/gui/task_panel.h"
#include "shell/start_up_settings.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/file_choice.h"
#include "workstation/gui/file_pickers.h"
#include "workstation/local_params.h"

namespace orv {

using namespace settings;

namespace {

// Serves both as the window's object name and as the form name under which TranslateWord looks up
// words, so the two have to stay equal.
const QString kForm = QStringLiteral("settingsForm");
const QString kClientSelector = QStringLiteral("ClientSelector");
const QString kUnchanged = QStringLiteral("(unchanged)");
// The window's size: 10800 by 7290 twips.
constexpr int kWidth = 720;
// At 96 dots an inch a pixel is 15 twips: 10800 / 15 = 720 and 7290 / 15 = 486.
constexpr int kHeight = 486;

// Colours are kept as the design's colour values: red in the low byte, blue in the high one.
QColor colourOf(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
// The inverse of colourOf: 64, 128, 255 becomes 64 + 32768 + 16711680 = 16744512. Transparency is
// dropped.
int valueOf(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// The button beside a box, by the box's key.
QString folderButtonName(const QString& key)
{
    return key == QLatin1String("PathToTIFF") ? QStringLiteral("PathToTIFFBtn") : QStringLiteral("btn") + key;
}

QString fontButtonName(const QString& box)
{
    return QStringLiteral("Change") + box;
}

// Letter case counts in these comparisons. A key other than the two tested falls through to the
// franchise customer's button, so a further partner key needs a branch of its own.
QString partnerButtonName(const QString& key)
{
    if (key == QLatin1String("receiver_number_def"))
        return QStringLiteral("btnReceiverSelect");
    if (key == QLatin1String("SUPPLIER_number_def"))
        return QStringLiteral("btnSupplierSelect");
    return QStringLiteral("btnFranchiseCustomerSelect");
}

QLabel* captionLabel(QWidget* parent, const SettingKey& key)
{
    auto* label = new QLabel(key.caption, parent);
    label->setObjectName(QStringLiteral("lbl") + key.control);
    return label;
}

} // namespace

QString StandardSettingsChoosers::chooseFolder(QWidget* owner, const QString& title)
{
    // The title names the folder set now: the dialog starts there.
    return BrowseForFolder(owner, m_paths, title, title);
}

// The dialog returns an invalid colour when it is cancelled, which becomes an empty optional here.
std::optional<QColor> StandardSettingsChoosers::chooseColour(QWidget* owner, const QColor& start, const QString& title)
{
    const QColor c = QColorDialog::getColor(start, owner, title);
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

// A cancelled font dialog still returns a font, the starting one, so the flag and not the font
// tells whether the user chose.
std::optional<QFont> StandardSettingsChoosers::chooseFont(QWidget* owner, const QFont& start, const QString& title)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, start, owner, title);
    return ok ? std::optional<QFont>(f) : std::nullopt;
}

// The caller takes an empty path to mean that nothing was chosen.
QString StandardSettingsChoosers::choosePicture(QWidget* owner, const QString& title, const QString& filter)
{
    return OpenFileDialog(owner, m_paths, title, QString(), QString(), filter);
}

SettingsForm::SettingsForm(Context& ctx, SettingsSurroundings& surroundings, QWidget* owner)
    : SettingsForm(ctx, surroundings, m_standardChoosers, owner)
{
}

// The surroundings and choosers belong to the caller and are used as long as the window lives, so
// they must outlive it. Form_Load runs inside the constructor: the window is complete before it is
// first shown.
SettingsForm::SettingsForm(Context& ctx, SettingsSurroundings& surroundings, SettingsChoosers& choosers, QWidget* owner)
    : QDialog(owner), m_ctx(ctx), m_surroundings(surroundings), m_standardChoosers(ctx.paths()), m_choosers(choosers), m_model(ctx)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Settings"));
    Form_Load();
}

SettingsForm::~SettingsForm() = default;

// Translates a text made at run time, with this form and the given control as its context.
QString SettingsForm::word(const QString& base, const QString& control) const
{
    return TranslateWord(m_ctx, base, kForm, control);
}

void SettingsForm::Form_Load()
{
    // The cycle must not run while settings are being changed. Whether it was running is
    // remembered, because done() restarts only a timer that was stopped here.
    if (QTimer* cycle = m_surroundings.serverCycle()) {
        m_timerWasArmed = cycle->isActive();
        cycle->stop();
    }
    // The keys first: only an administrator's window has the global pages.
    m_model.load();
    buildPages();
    TranslateForm(m_ctx, this);
    // The number boxes keep their own formats, and the font boxes their fonts.
    for (const SettingKey& key : settingKeys()) {
        if (auto* box = qobject_cast<ORVTextBox*>(m_controls.value(key.control)); box && !key.format.isEmpty())
            box->setValueFormat(key.format);
    }
    // Filled after the form-wide translation, since its captions are already translated by word()
    // when they are added.
    CreateTaskPanel();
    resize(kWidth, kHeight);
    // Needs the redraw functions that buildPages registered and the number formats set above.
    showAll();
    applyEnabling();
    // The place is checked against the panel as it was built. A remembered page in group 2, for
    // instance, is ignored when the panel has just one group, and the blank page stays.
    const PagePlace place = rememberedPage(m_ctx, m_model.administrator());
    if (place.group >= 1 && place.group <= m_panel->groupCount() && place.position >= 1 && place.position <= m_panel->itemCount(place.group))
        wndTaskPanel_ItemClick(place.group, place.position);
    showConnection();
    m_model.reportFailures(QStringLiteral("Form_Load"));
}

void SettingsForm::CreateTaskPanel()
{
    guarded(m_ctx, QStringLiteral("CreateTaskPanel"), [&] {
        const QString panel = QStringLiteral("wndTaskPanel");
        int group = 0;
        // Relies on the order of settingsPages(): pages of a group must stand together, since a
        // change of group number opens a new heading, and group 2 must come after the pages
        // everyone sees, since the loop ends at its first page for a user who is not an
        // administrator.
        for (const SettingsPage& p : settingsPages()) {
            if (p.group == 2 && !m_model.administrator())
                break;
            if (p.group != group) {
                group = p.group;
                m_panel->addGroup(group, word(p.groupCaption, panel));
            }
            m_panel->addItem(group, p.id, word(p.caption, panel), p.icon);
        }
    });
}

void SettingsForm::buildPages()
{
    // Creates the panel, the page stack and the two buttons. Controls exist from here on but are
    // still empty; showAll fills them.
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    m_panel = new TaskPanel(this);
    m_panel->setFixedWidth(200);
    connect(m_panel, &TaskPanel::itemClicked, this, &SettingsForm::wndTaskPanel_ItemClick);
    body->addWidget(m_panel);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageArea"));
    // The blank page is added first, so the stack shows it until a page is chosen.
    // wndTaskPanel_ItemClick returns to it when a page is refused.
    m_noPage = new QWidget(m_pages);
    m_pages->addWidget(m_noPage);
    for (const SettingsPage& p : settingsPages()) {
        // Global pages are not built at all for other users, so their controls are missing from
        // m_controls and m_show. Code that looks a control up has to expect null.
        if (p.group == 2 && !m_model.administrator())
            continue;
        auto* scroll = new QScrollArea(m_pages);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        QWidget* page = buildPage(p);
        scroll->setWidget(page);
        m_pages->addWidget(scroll);
        // The map holds the scroll area, because that is the stack's direct child; page() gets
        // from it to the page inside.
        m_containers.insert(p.container, scroll);
    }
    body->addWidget(m_pages, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_apply = new QPushButton(QStringLiteral("Apply"), this);
    m_apply->setObjectName(QStringLiteral("btnApply"));
    m_apply->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_apply, &QPushButton::clicked, this, &SettingsForm::btnApply_Click);
    connect(m_cancel, &QPushButton::clicked, this, &SettingsForm::btnCancel_Click);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
}

// Lays out a heading, the rows of the keys that name this page, in the order of settingKeys(),
// then the page's extra buttons. The stretch at the end keeps short pages at the top.
QWidget* SettingsForm::buildPage(const SettingsPage& p)
{
    auto* page = new QWidget;
    page->setObjectName(p.container);
    auto* rows = new QVBoxLayout(page);
    auto* heading = new ShadowLabel(page);
    // Numbers run through the groups in steps of six: group 1, position 3 is ShadowLabel3, and
    // group 2, position 3 is (2 - 1) * 6 + 3 = ShadowLabel9. A group with more than six pages
    // would repeat numbers of the next.
    heading->setObjectName(QStringLiteral("ShadowLabel%1").arg((p.group - 1) * 6 + p.position));
    heading->setCaption(p.heading);
    // The heading keeps its height when a long page is squeezed into the scroll area.
    heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    heading->setMinimumHeight(heading->sizeHint().height());
    rows->addWidget(heading);
    bool reserveGrid = false;
    for (const SettingKey& key : settingKeys()) {
        if (key.page != p.container)
            continue;
        // Many keys share the one grid. The first of them places it and the rest are passed over,
        // as makeReserveGrid connects the cells itself.
        if (key.control == QLatin1String("rezerv_grid")) {
            if (!reserveGrid)
                rows->addWidget(makeReserveGrid(page));
            reserveGrid = true;
            continue;
        }
        addKeyRow(page, rows, key);
    }
    addPageTools(page, rows, p.container);
    rows->addStretch(1);
    return page;
}

void SettingsForm::addKeyRow(QWidget* page, QVBoxLayout* rows, const SettingKey& key)
{
    // The parts of a font box after its name share its row.
    if (key.kind == Kind::FontBold || key.kind == Kind::FontItalic || key.kind == Kind::FontSize)
        return;
    QWidget* control = makeControl(page, key);
    // These carry their caption themselves, so they get the full row and no label.
    if (key.kind == Kind::CheckBox || key.kind == Kind::OptionPair) {
        rows->addWidget(control);
        return;
    }
    QHBoxLayout* line = nullptr;
    // A same-row key joins the line of the key before it. If the last item is a widget, such as a
    // check box, it has no layout and a new line is started instead.
    if (key.sameRow && rows->count() > 0) {
        if (QLayoutItem* last = rows->itemAt(rows->count() - 1); last && last->layout())
            line = qobject_cast<QHBoxLayout*>(last->layout());
    }
    if (!line) {
        line = new QHBoxLayout;
        rows->addLayout(line);
    }
    QLabel* label = captionLabel(page, key);
    // A common least width lines up the boxes of successive rows; a label in the middle of a row
    // takes just the room it needs.
    if (!key.sameRow)
        label->setMinimumWidth(220);
    line->addWidget(label);
    line->addWidget(control, 1);
}

// Puts the box and a small button side by side in a holder, which becomes the parent of both. The
// caller must place the returned holder, not the box. The button is entered in m_controls so that
// applyEnabling can reach it by name.
QWidget* SettingsForm::withButton(QWidget* page, QWidget* box, const QString& buttonName, std::function<void()> onClick)
{
    auto* holder = new QWidget(page);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(box, 1);
    auto* button = new QToolButton(holder);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("..."));
    connect(button, &QToolButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    line->addWidget(button);
    m_controls.insert(buttonName, button);
    return holder;
}

// Makes the control of one key and wires it both ways: a signal that passes the user's change to
// edit(), and a function in m_show that puts the model's value into the control. Where setting a
// value would itself send that signal, the function blocks it, or loading would count as editing.
// The result is the widget to place in the row, which may be a holder around the control.
QWidget* SettingsForm::makeControl(QWidget* page, const SettingKey& key)
{
    // Copied, because the functions below capture it and run long after this call has returned.
    const QString name = key.name;
    switch (key.kind) {
    case Kind::CheckBox: {
        auto* box = new QCheckBox(key.caption, page);
        box->setObjectName(key.control);
        connect(box, &QCheckBox::toggled, this, [this, name](bool on) { edit(name, on); });
        m_show.insert(name, [this, box, name] {
            const QSignalBlocker block(box);
            box->setChecked(m_model.value(name).toBool());
        });
        m_controls.insert(key.control, box);
        return box;
    }
    case Kind::OptionPair: {
        auto* frame = new QGroupBox(key.caption, page);
        frame->setObjectName(key.control + QStringLiteral("Frame"));
        auto* line = new QHBoxLayout(frame);
        auto* group = new QButtonGroup(frame);
        for (int i = 0; i < 2; ++i) {
            auto* option = new QRadioButton(key.choices.at(i), frame);
            option->setObjectName(key.control);
            group->addButton(option, i);
            line->addWidget(option);
        }
        line->addStretch(1);
        // idClicked comes from the user's clicks only, so the redraw below needs no signal
        // blocker.
        connect(group, &QButtonGroup::idClicked, this, [this, name](int id) { edit(name, id); });
        m_show.insert(name, [this, group, name] {
            const int chosen = m_model.value(name).toInt();
            // An exclusive group does not let its checked button be unchecked from code. With
            // exclusivity lifted, a value of 1 clears button 0 and checks button 1, and a value
            // that is neither 0 nor 1 leaves both unchecked.
            group->setExclusive(false);
            for (int i = 0; i < 2; ++i)
                group->button(i)->setChecked(i == chosen);
            group->setExclusive(true);
        });
        m_controls.insert(key.control, frame);
        return frame;
    }
    case Kind::IndexList:
    case Kind::Currency:
    case Kind::Language:
    case Kind::Unit: {
        auto* list = new QComboBox(page);
        list->setObjectName(key.control);
        // activated is sent for a choice by the user, not for a change from code. The stored value
        // is the item's data, not its position, which matters for languages and units.
        connect(list, &QComboBox::activated, this, [this, list, name](int index) { edit(name, list->itemData(index)); });
        m_show.insert(name, [this, list, key, name] {
            const QSignalBlocker block(list);
            // The items are made anew at every redraw, so the list follows the model's languages
            // and units as they are at that moment.
            list->clear();
            if (key.kind == Kind::IndexList) {
                for (int i = 0; i < key.choices.size(); ++i)
                    list->addItem(word(key.choices.at(i), key.control), i);
            } else if (key.kind == Kind::Currency) {
                // The first entry is named after the currency name as loaded, so a name being
                // edited in the window does not show here.
                list->addItem(m_model.loadedValue(QStringLiteral("money_name")).toString(), 0);
                list->addItem(word(QStringLiteral("USD"), key.control), 1);
            } else {
                for (const ListItem& item : key.kind == Kind::Language ? m_model.languages() : m_model.units())
                    list->addItem(item.text, item.value);
            }
            const QVariant v = m_model.value(name);
            // A Null or empty value selects nothing, and neither does a number without an item,
            // since findData gives -1 for it.
            list->setCurrentIndex(isNullOrEmpty(v) ? -1 : list->findData(v.toInt()));
        });
        m_controls.insert(key.control, list);
        if (key.kind != Kind::Language)
            return list;
        return withButton(page, list, QStringLiteral("btnTranslator"), [this] { btnTranslator_Click(); });
    }
    case Kind::Number:
    case Kind::Rate: {
        auto* box = new ORVTextBox(page);
        box->setObjectName(key.control);
        box->setValueFormat(key.format.isEmpty() ? QStringLiteral("0") : key.format);
        box->setSpinner(key.spinner);
        // edit() does not redraw the key it was called for, so the box is redrawn here to show the
        // value as the model holds it.
        connect(box, &ORVTextBox::AfterUpdate, this, [this, box, name] {
            edit(name, box->Value());
            show(name);
        });
        m_show.insert(name, [this, box, name] {
            const QSignalBlocker block(box);
            box->setValue(m_model.value(name).toDouble());
        });
        m_controls.insert(key.control, box);
        return box;
    }
    case Kind::Date: {
        auto* picker = new QDateEdit(page);
        picker->setObjectName(key.control);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // dateChanged is also sent when code sets the date, hence the blocker in the redraw. An
        // invalid date from the model is ignored by the picker, which keeps the date it had.
        connect(picker, &QDateEdit::dateChanged, this, [this, name](const QDate& d) { edit(name, d); });
        m_show.insert(name, [this, picker, name] {
            const QSignalBlocker block(picker);
            picker->setDate(m_model.value(name).toDate());
        });
        m_controls.insert(key.control, picker);
        return picker;
    }
    case Kind::TimeOfDay: {
        auto* picker = new QTimeEdit(page);
        picker->setObjectName(key.control);
        picker->setDisplayFormat(QStringLiteral("HH:mm"));
        // The picker keeps the day part it was loaded with.
        connect(picker, &QTimeEdit::timeChanged, this, [this, name](const QTime& t) {
            const double day = std::floor(m_model.value(name).toDouble() + 1e-9);
            edit(name, day + t.msecsSinceStartOfDay() / 86400000.0);
        });
        m_show.insert(name, [this, picker, name] {
            const QSignalBlocker block(picker);
            const double days = m_model.value(name).toDouble();
            const double fraction = days - std::floor(days + 1e-9);
            // The fraction is rounded to whole seconds: 0.75 * 86400 = 64800 seconds, or 18:00.
            // The lower limit of 0 is needed because the small addend above can make the fraction
            // slightly negative, as for 1.9999999999, which then shows as 00:00.
            picker->setTime(QTime(0, 0).addMSecs(qint64(std::llround(std::max(0.0, fraction) * 86400.0) * 1000)));
        });
        m_controls.insert(key.control, picker);
        return picker;
    }
    case Kind::Colour: {
        // The underscores are a sample drawn in the chosen colour. The box is read-only, so the
        // value changes through pickColour alone.
        auto* sample = new QLineEdit(QStringLiteral("_____"), page);
        sample->setObjectName(key.control);
        sample->setReadOnly(true);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        sample->setFont(f);
        m_show.insert(name, [this, sample, name] {
            QPalette p = sample->palette();
            p.setColor(QPalette::Text, colourOf(m_model.value(name).toInt()));
            sample->setPalette(p);
        });
        m_controls.insert(key.control, sample);
        const QString button = name == QLatin1String("CellBorderColor") ? QStringLiteral("btnBorderColor") : QStringLiteral("btnReportFontColor");
        const QString titleControl = name == QLatin1String("CellBorderColor") ? QStringLiteral("BorderColor") : QStringLiteral("ReportFontColor");
        return withButton(page, sample, button, [this, name, titleControl] { pickColour(name, titleControl); });
    }
    case Kind::FontName: {
        auto* sample = new QLineEdit(page);
        sample->setObjectName(key.control);
        sample->setReadOnly(true);
        // Cuts "Name" off the key to get the part its four font keys have in common.
        const QString prefix = name.chopped(4);
        const auto showFont = [this, sample, prefix] {
            const QFont f = fontOf(prefix);
            sample->setFont(f);
            sample->setText(f.family());
        };
        // Name, bold, italic and size redraw the same sample, so a change to one of them from
        // elsewhere in the model is seen here too.
        for (const char* part : {"Name", "Bold", "Italic", "Size"})
            m_show.insert(prefix + QLatin1String(part), showFont);
        m_controls.insert(key.control, sample);
        return withButton(page, sample, fontButtonName(key.control), [this, prefix, key] {
            pickFont(prefix, key.control == QLatin1String("GridHeadFont") ? QStringLiteral("GridHeadFont") : QStringLiteral("GridFont"));
        });
    }
    case Kind::Partner: {
        auto* box = new QLineEdit(page);
        box->setObjectName(key.control);
        box->setReadOnly(true);
        // The model holds the partner's number and the box shows the name that belongs to it.
        m_show.insert(name, [this, box, name] { box->setText(m_model.partnerName(m_model.value(name).toInt())); });
        m_controls.insert(key.control, box);
        return withButton(page, box, partnerButtonName(name), [this, name] { pickPartner(name); });
    }
    case Kind::Picture: {
        auto* holder = new QWidget(page);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        auto* path = new QLineEdit(holder);
        path->setObjectName(key.control);
        // Typing changes the path in the model but leaves the image alone, because edit() does not
        // redraw its own key. The image follows at the next redraw or when a file is picked.
        connect(path, &QLineEdit::textEdited, this, [this, name](const QString& t) { edit(name, t); });
        const bool logo = name == QLatin1String("LogoTypePath");
        auto* picture = new QLabel(holder);
        picture->setObjectName(logo ? QStringLiteral("LogoTypePicture") : QStringLiteral("WaterMarkImage"));
        picture->setFixedSize(64, 48);
        picture->setFrameShape(QFrame::StyledPanel);
        picture->setScaledContents(true);
        m_controls.insert(picture->objectName(), picture);
        m_controls.insert(key.control, path);
        // The stored picture is shown as far as it loads; the picker reports one that does not.
        m_show.insert(name, [this, path, name] {
            path->setText(m_model.value(name).toString());
            BestEffort([&] { showPicture(name); });
        });
        line->addWidget(picture);
        line->addWidget(withButton(holder, path, logo ? QStringLiteral("btnLogoTypeLoad") : QStringLiteral("btnWaterMarkLoad"), [this, name, logo] {
                            pickPicture(name, logo ? QStringLiteral("btnLogoTypeLoad") : QStringLiteral("GridHeadFont"));
                        }),
                        1);
        return holder;
    }
    // These kinds leave the switch and share the text box code below.
    case Kind::Text:
    case Kind::Folder:
    case Kind::LeadingNumber:
    case Kind::Password:
    case Kind::Secret:
        break;
    // addKeyRow passes these over before it gets here; their value is shown by the sample made for
    // the font's name.
    case Kind::FontBold:
    case Kind::FontItalic:
    case Kind::FontSize:
        return nullptr;
    }
    if (!key.choices.isEmpty()) {
        // The terminal type: one of its kinds, or what is typed.
        auto* list = new QComboBox(page);
        list->setObjectName(key.control);
        list->setEditable(true);
        list->addItems(key.choices);
        // Sent both for a choice from the list and for typing, and also when code sets the text,
        // hence the blocker below.
        connect(list, &QComboBox::currentTextChanged, this, [this, name](const QString& t) { edit(name, t); });
        m_show.insert(name, [this, list, name] {
            const QSignalBlocker block(list);
            list->setCurrentText(m_model.value(name).toString());
        });
        m_controls.insert(key.control, list);
        return list;
    }
    auto* box = new QLineEdit(page);
    box->setObjectName(key.control);
    m_controls.insert(key.control, box);
    // Passwords and service keys show as dots, and cannot be copied from the box.
    if (key.kind == Kind::Password || key.kind == Kind::Secret)
        box->setEchoMode(QLineEdit::Password);
    if (key.kind == Kind::Password) {
        // The stored digest is never shown: the box starts empty, marked as unchanged.
        box->setPlaceholderText(word(kUnchanged, key.control));
        // Typed text goes to the model as it is entered. A null string is replaced by an empty
        // one, so that an emptied box still counts as text.
        connect(box, &QLineEdit::textEdited, this, [this, name](const QString& t) { edit(name, t.isNull() ? QStringLiteral("") : t); });
        // A value in the model is never written into the box; the redraw can only empty it.
        m_show.insert(name, [this, box, name] {
            if (isNullOrEmpty(m_model.value(name)))
                box->clear();
        });
        return box;
    }
    connect(box, &QLineEdit::textEdited, this, [this, name](const QString& t) { edit(name, t); });
    // textChanged, unlike textEdited, is also sent when code sets the text, so the tooltip follows
    // a loaded or picked path as well as a typed one.
    if (name == QLatin1String("ReportPath"))
        connect(box, &QLineEdit::textChanged, box, [box](const QString& t) { box->setToolTip(t); });
    m_show.insert(name, [this, box, name] {
        const QString t = m_model.value(name).toString();
        // Setting an equal text would still move the cursor to the end and drop the undo history.
        if (box->text() != t)
            box->setText(t);
    });
    if (key.kind != Kind::Folder)
        return box;
    return withButton(page, box, folderButtonName(name), [this, key] { pickFolder(key); });
}

// Shows eight attributes, one a row, with a name and two check marks. Row 0 belongs to the keys
// ending in 1 and row 7 to those ending in 8; the three keys of a row have redraw functions of
// their own.
QWidget* SettingsForm::makeReserveGrid(QWidget* page)
{
    auto* grid = new QTableWidget(8, 3, page);
    grid->setObjectName(QStringLiteral("rezerv_grid"));
    grid->setHorizontalHeaderLabels({word(QStringLiteral("Reserve Attribute"), grid->objectName()), word(QStringLiteral("In Use"), grid->objectName()),
                                     word(QStringLiteral("Check"), grid->objectName())});
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setMinimumHeight(260);
    for (int row = 0; row < 8; ++row) {
        const int n = row + 1;
        grid->setItem(row, 0, new QTableWidgetItem);
        for (int col = 1; col <= 2; ++col) {
            auto* item = new QTableWidgetItem;
            // Without the editable flag, the check cells can be ticked but not typed into.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            grid->setItem(row, col, item);
        }
        const QString nameKey = QStringLiteral("rez_name%1").arg(n), onKey = QStringLiteral("rez_on%1").arg(n), chKey = QStringLiteral("rez_ch%1").arg(n);
        m_show.insert(nameKey, [this, grid, row, nameKey] {
            // Text, check state and background each send itemChanged, which would come back as an
            // edit of the model.
            const QSignalBlocker block(grid);
            grid->item(row, 0)->setText(m_model.value(nameKey).toString());
        });
        for (const auto& [col, key] : {std::pair{1, onKey}, std::pair{2, chKey}}) {
            m_show.insert(key, [this, grid, row, col, key] {
                const QSignalBlocker block(grid);
                grid->item(row, col)->setCheckState(m_model.value(key).toBool() ? Qt::Checked : Qt::Unchecked);
                // A row not in use is drawn on the button face.
                const QBrush face = m_model.value(QStringLiteral("rez_on%1").arg(row + 1)).toBool() ? QBrush() : palette().button();
                // Colours the entire row, the name cell included, from the in-use key even when
                // the key being redrawn is the check key.
                for (int c = 0; c < 3; ++c)
                    grid->item(row, c)->setBackground(face);
            });
        }
    }
    // Connected after the cells are made, so building the grid sends no edits. A tick in row 2,
    // column 1 goes to rez_on3.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int n = item->row() + 1;
        if (item->column() == 0)
            edit(QStringLiteral("rez_name%1").arg(n), item->text());
        else
            edit(QString::fromLatin1(item->column() == 1 ? "rez_on%1" : "rez_ch%1").arg(n), item->checkState() == Qt::Checked);
        // Redraws the row's background, which depends on the in-use mark that may just have
        // changed.
        show(QStringLiteral("rez_on%1").arg(n));
    });
    m_controls.insert(grid->objectName(), grid);
    return grid;
}

// Makes two read-only frames, one for a database given by a path and one for a server. Both start
// hidden, and showConnection reveals the one whose number matches the type of the connection.
QWidget* SettingsForm::makeConnectionFrames(QWidget* page)
{
    auto* holder = new QWidget(page);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    const auto frame = [&](int element, const QList<std::pair<QString, QString>>& fields) {
        auto* f = new QGroupBox(holder);
        f->setObjectName(QStringLiteral("BaseConnectFrame"));
        // The two frames share an object name, so this property tells them apart; m_controls holds
        // them as BaseConnectFrame0 and BaseConnectFrame1.
        f->setProperty("element", element);
        f->setVisible(false);
        auto* grid = new QGridLayout(f);
        int row = 0;
        for (const auto& [name, caption] : fields) {
            auto* label = new QLabel(caption, f);
            label->setObjectName(QStringLiteral("lbl") + name);
            auto* edit = new QLineEdit(f);
            edit->setObjectName(name);
            edit->setReadOnly(true);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
            m_controls.insert(name, edit);
            ++row;
        }
        box->addWidget(f);
        m_controls.insert(QStringLiteral("BaseConnectFrame%1").arg(element), f);
    };
    frame(0, {{QStringLiteral("PathToDatabase"), QStringLiteral("Path to Database")}});
    frame(1, {{QStringLiteral("SQLServerName"), QStringLiteral("Server Name")}, {QStringLiteral("DatabaseName"), QStringLiteral("Database Name")}});
    auto* change = new QPushButton(QStringLiteral("Change Connection"), holder);
    change->setObjectName(QStringLiteral("btnChangeConnection"));
    connect(change, &QPushButton::clicked, this, &SettingsForm::btnChangeConnection_Click);
    box->addWidget(change, 0, Qt::AlignLeft);
    return holder;
}

// Adds the buttons that belong to a page and not to a key. Pages are recognised by their container
// name with letter case counting, so the spelling here has to match the one in settingsPages().
void SettingsForm::addPageTools(QWidget* page, QVBoxLayout* rows, const QString& container)
{
    const auto button = [&](const char* name, const char* caption, std::function<void()> onClick) {
        auto* b = new QPushButton(QLatin1String(caption), page);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
        rows->addWidget(b, 0, Qt::AlignLeft);
        m_controls.insert(b->objectName(), b);
    };
    if (container == QLatin1String("param9")) {
        rows->addWidget(makeConnectionFrames(page));
    } else if (container == QLatin1String("Param7")) {
        button("btnTestFTPConnection", "Test FTP Connection", [this] { btnTestFTPConnection_Click(); });
    } else if (container == QLatin1String("param1")) {
        button("btnBaseClear", "Clear Database", [this] { m_surroundings.clearDatabase(); });
    } else if (container == QLatin1String("Param12")) {
        // The flag chooses between the plain replication and the one by barcodes.
        button("btnMakeFullReplication", "Make Full Replication", [this] { m_surroundings.fullReplication(false); });
        button("btnMakeFullReplicationByBarcodes", "Make Full Replication By Barcodes", [this] { m_surroundings.fullReplication(true); });
    }
}

// Puts a font together from its four keys as the model holds them now, unsaved changes included.
QFont SettingsForm::fontOf(const QString& prefix) const
{
    QFont f(m_model.value(prefix + QStringLiteral("Name")).toString());
    f.setBold(m_model.value(prefix + QStringLiteral("Bold")).toBool());
    f.setItalic(m_model.value(prefix + QStringLiteral("Italic")).toBool());
    const double size = m_model.value(prefix + QStringLiteral("Size")).toDouble();
    // Qt refuses point sizes of zero or less, so a missing size leaves the default of the font.
    if (size > 0)
        f.setPointSizeF(size);
    return f;
}

// The way by which a control's change reaches the model. Other keys the model changed along with
// this one are redrawn, but the key itself is not: rewriting a box while the user types would
// disturb the cursor. Callers that need their own box refreshed call show() afterwards.
void SettingsForm::edit(const QString& key, const QVariant& state)
{
    for (const QString& changed : m_model.setValue(key, state)) {
        if (changed != key)
            show(changed);
    }
    // Worked out after every change, since a switch on one page can decide whether controls
    // elsewhere are usable.
    applyEnabling();
}

// A key without a redraw function is passed over quietly, as happens for keys whose page was not
// built.
void SettingsForm::show(const QString& key)
{
    if (const auto it = m_show.constFind(key); it != m_show.cend())
        (*it)();
}

void SettingsForm::showAll()
{
    for (const SettingKey* key : m_model.keys())
        show(key->name);
}

// Names without a control, such as those of pages left out for this user, are skipped. A name
// missing from the answer keeps its present state.
void SettingsForm::applyEnabling()
{
    const QHash<QString, bool> enabled = enabledControls(m_model);
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it) {
        if (QWidget* w = m_controls.value(it.key()))
            w->setEnabled(it.value());
    }
}

// Without a main connection an empty string is taken apart. If the resulting type has no frame,
// both frames stay hidden while the boxes are still filled.
void SettingsForm::showConnection()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        const ConnectionDisplay d = connectionDisplay(m_ctx.hasMainConnection() ? m_ctx.mainConnection().connectionString() : QString());
        if (QWidget* frame = m_controls.value(QStringLiteral("BaseConnectFrame%1").arg(d.type)))
            frame->setVisible(true);
        for (const auto& [name, text] : {std::pair{QStringLiteral("DatabaseName"), d.databaseName}, std::pair{QStringLiteral("SQLServerName"), d.serverName},
                                         std::pair{QStringLiteral("PathToDatabase"), d.path}}) {
            if (auto* box = qobject_cast<QLineEdit*>(m_controls.value(name)))
                box->setText(text);
        }
    });
}

// Loads the picture only if its switch is on and the path is not blank. A file that does not load
// raises, and the caller decides what that means: the redraw in makeControl lets it pass, while
// pickPicture has it reported.
void SettingsForm::showPicture(const QString& pathKey)
{
    const bool logo = pathKey == QLatin1String("LogoTypePath");
    auto* picture = qobject_cast<QLabel*>(m_controls.value(logo ? QStringLiteral("LogoTypePicture") : QStringLiteral("WaterMarkImage")));
    const QString path = m_model.value(pathKey).toString().trimmed();
    if (!picture || path.isEmpty() || !m_model.value(logo ? QStringLiteral("LogoTypeOn") : QStringLiteral("WaterMarkOn")).toBool())
        return;
    // A picture that does not load leaves the image and its tooltip as they were.
    const QPixmap loaded(path);
    if (loaded.isNull())
        throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The file %1 is not a picture the window can show.").arg(path));
    picture->setPixmap(loaded);
    picture->setToolTip(path);
}

// Finds the container by the widget on show; the blank page is not in the map and gives an empty
// name.
QString SettingsForm::currentPage() const
{
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        if (m_pages->currentWidget() == it.value())
            return it.key();
    }
    return {};
}

// The page carries its container's name as object name, which is how it is found inside the scroll
// area. Null for a page that was not built.
QWidget* SettingsForm::page(const QString& container) const
{
    QWidget* scroll = m_containers.value(container);
    return scroll ? scroll->findChild<QWidget*>(container) : nullptr;
}

// Also called by Form_Load for the remembered page. Group and position count from 1.
void SettingsForm::wndTaskPanel_ItemClick(int group, int position)
{
    guarded(m_ctx, QStringLiteral("wndTaskPanel_ItemClick"), [&] {
        // The blank page comes first, so that it is what remains when choosePage gives no page or
        // raises.
        m_pages->setCurrentWidget(m_noPage);
        const std::optional<SettingsPage> p = choosePage(m_ctx, group, position);
        if (!p)
            return;
        m_pages->setCurrentWidget(m_containers.value(p->container));
        // A page without a help number leaves the number of the page before it in place.
        if (p->helpContext != 0)
            setProperty("HelpContextID", p->helpContext);
    });
}

// The window passes itself to the model for the time of the call. Unless the model answers that
// the window closes, it stays open with the user's entries.
void SettingsForm::btnApply_Click()
{
    const ApplyEnd end = m_model.apply(*this);
    if (end == ApplyEnd::Closes) {
        accept();
        return;
    }
    // The rate may show the stored one again.
    show(QStringLiteral("current_kurs"));
}

// Clearing the mark along with stopping the timer matters: otherwise done() would take the cycle
// for one it has to start again.
void SettingsForm::stopServerCycle()
{
    if (QTimer* cycle = m_surroundings.serverCycle()) {
        cycle->stop();
        m_timerWasArmed = false;
    }
}

void SettingsForm::relayout() { m_surroundings.relayoutActiveWindow(); }

// Blocks Apply and the rate box while a revaluation runs and frees both at its end. m_controls
// goes by control name, hence kurs here and current_kurs in btnApply_Click.
void SettingsForm::revaluationRunning(bool running)
{
    m_apply->setEnabled(!running);
    if (QWidget* rate = m_controls.value(QStringLiteral("kurs")))
        rate->setEnabled(!running);
}

void SettingsForm::btnCancel_Click()
{
    reject();
}

// accept(), reject() and the window's close button all end here, so the closing work is done for
// each of them.
void SettingsForm::done(int result)
{
    // A revaluation in progress keeps the window open.
    if (m_ctx.inTransaction())
        return;
    // Guarded by itself, so that a layout that cannot be saved does not keep the window from
    // closing.
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    // The shop server's cycle runs again once the window has gone.
    QTimer* cycle = m_surroundings.serverCycle();
    // Three things must hold: there is a timer, it was running when the window opened and was not
    // stopped since by stopServerCycle, and the program is in shop server mode.
    if (cycle && m_timerWasArmed && m_ctx.shopServerMode()) {
        // The stored mode is read again because Apply may have changed it. If the read fails this
        // stays false and the cycle stays off.
        bool stillOn = false;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { stillOn = storedShopServerMode(m_ctx); });
        if (stillOn) {
            // The interval is fetched anew, as it may have been changed in this window.
            cycle->setInterval(serverCycleInterval(m_ctx));
            cycle->start();
        }
    }
    // Cleared so that a second call cannot start the cycle once more.
    m_timerWasArmed = false;
    QDialog::done(result);
}

// The dialog hands over the connection through the callback, and opened owns it until the block
// ends. Leaving the dialog without one keeps the pointer null, and nothing is stored.
void SettingsForm::btnChangeConnection_Click()
{
    guarded(m_ctx, QStringLiteral("btnChangeConnection_Click"), [&] {
        BaseConnector bc(m_ctx, m_surroundings.windows(), this);
        std::unique_ptr<Connection> opened;
        bc.setDialogButtonsPressed([&](int, std::unique_ptr<Connection> connection) { opened = std::move(connection); });
        bc.setConnectionString(AddPasswordToConnectionString(m_ctx.mainConnectionIfAny()));
        bc.exec();
        // Only a connection the dialog opened is stored; the program then ends.
        if (opened && opened->isOpen())
            SaveORVConnectionString(m_ctx, opened.get());
    });
}

void SettingsForm::btnTestFTPConnection_Click()
{
    // Takes the values from the model, so a target can be tried before it is applied.
    TestFtpConnection(m_ctx, {m_model.value(QStringLiteral("FTPAddress")).toString(), m_model.value(QStringLiteral("FTPLogin")).toString(),
                              m_model.value(QStringLiteral("FTPPassword")).toString()});
}

void SettingsForm::btnTranslator_Click()
{
    guarded(m_ctx, QStringLiteral("btnTranslator_Click"), [&] {
        Translator translator(m_ctx, this);
        translator.exec();
    });
}

void SettingsForm::pickFolder(const SettingKey& key)
{
    guarded(m_ctx, folderButtonName(key.name) + QStringLiteral("_Click"), [&] {
        // The title names the stored folder, not what the box holds now.
        const QString stored = loadState(m_ctx, key).toString();
        const QString chosen = m_choosers.chooseFolder(this, stored);
        // An empty answer means the dialog was cancelled; the setting stays as it is.
        if (chosen.isEmpty())
            return;
        edit(key.name, chosen);
        // edit() leaves the key's own box alone, so it has to be redrawn here for the chosen
        // folder to appear.
        show(key.name);
    });
}

void SettingsForm::pickPartner(const QString& key)
{
    guarded(m_ctx, partnerButtonName(key) + QStringLiteral("_Click"), [&] {
        WindowRegistry* windows = m_surroundings.windows();
        // Without a window registry the selector cannot be opened, and the user is told so.
        if (!windows) {
            MenuCompiler::sayNotAvailableYet(m_ctx, kClientSelector);
            return;
        }
        // The selector gets the present number to start from. Without a choice the model is not
        // touched, and the redraw below just shows the same name again.
        if (const std::optional<int> client = MenuCompiler::pick(m_ctx, *windows, kClientSelector, m_model.value(key).toInt()))
            edit(key, *client);
        show(key);
    });
}

void SettingsForm::pickColour(const QString& key, const QString& control)
{
    guarded(m_ctx, (key == QLatin1String("CellBorderColor") ? QStringLiteral("btnBorderColor") : QStringLiteral("btnReportFontColor")) +
                       QStringLiteral("_Click"),
            [&] {
                // The dialog starts from the colour in the model, which may be a change not yet
                // applied.
                const std::optional<QColor> chosen = m_choosers.chooseColour(this, colourOf(m_model.value(key).toInt()), word(QStringLiteral("Colors"), control));
                if (!chosen)
                    return;
                edit(key, valueOf(*chosen));
                show(key);
            });
}

// Bold and italic chosen in the dialog are left out, and the sample goes on showing them as the
// model has them.
void SettingsForm::pickFont(const QString& prefix, const QString& control)
{
    guarded(m_ctx, fontButtonName(prefix) + QStringLiteral("_Click"), [&] {
        const std::optional<QFont> chosen = m_choosers.chooseFont(this, fontOf(prefix), word(QStringLiteral("Fonts"), control));
        if (!chosen)
            return;
        // Only the name and the size are taken over.
        edit(prefix + QStringLiteral("Name"), chosen->family());
        // The size is passed on only if the model has that key in scope for this window.
        if (m_model.inScope(prefix + QStringLiteral("Size")))
            edit(prefix + QStringLiteral("Size"), chosen->pointSizeF());
        // One redraw is enough, because the four parts of a font share the same redraw function.
        show(prefix + QStringLiteral("Name"));
    });
}

// The path goes into the model first, since showPicture reads it from there. A file that does not
// load is therefore reported with its path already in the box and the old image still on show.
void SettingsForm::pickPicture(const QString& pathKey, const QString& titleControl)
{
    const bool logo = pathKey == QLatin1String("LogoTypePath");
    guarded(m_ctx, (logo ? QStringLiteral("btnLogoTypeLoad") : QStringLiteral("btnWaterMarkLoad")) + QStringLiteral("_Click"), [&] {
        const QString chosen = m_choosers.choosePicture(this, word(QStringLiteral("Load Item Picture"), titleControl), pictureFileFilter());
        if (chosen.isEmpty())
            return;
        edit(pathKey, chosen);
        // Written directly instead of through show(), whose redraw would swallow the failure to
        // load that the next call is meant to report.
        if (auto* box = qobject_cast<QLineEdit*>(m_controls.value(pathKey)))
            box->setText(chosen);
        showPicture(pathKey);
    });
}

} // namespace orv
