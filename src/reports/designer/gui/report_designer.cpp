#include "reports/designer/gui/report_designer.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/report/display_list.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/report_units.h"
#include "platform/report/text_controls.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/designer/designer_commands.h"
#include "reports/designer/designer_preview.h"
#include "reports/designer/gui/design_canvas.h"
#include "reports/designer/gui/designer_ribbon.h"
#include "reports/designer/property_rows.h"
#include "reports/designer/query_check.h"
#include "reports/report_on_air.h"
#include "reports/user_data.h"
#include "session/guarded.h"
#include "session/users.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {

const QString kForm = QStringLiteral("ReportDesigner");
const QString kReportEntry = QStringLiteral("ORV Report");
const QString kWindowName = QStringLiteral("ReportDesigner");
const QString kWizardPrefix = QStringLiteral("ReportWizard:");
constexpr int kInvalidPropertyValue = 380;
const QString kPictureFilter = QStringLiteral("Pictures (*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.ico)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.ico");

// The tab a folded pane leaves at the window's edge: its caption written downwards.
class PaneTab : public QAbstractButton {
public:
    explicit PaneTab(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }
    QSize sizeHint() const override
    {
        return {fontMetrics().height() + 10, fontMetrics().horizontalAdvance(text()) + 24};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect box = rect().adjusted(0, 0, -1, -1);
        p.fillRect(box, underMouse() ? palette().midlight() : palette().button());
        p.setPen(palette().mid().color());
        p.drawRect(box);
        p.setPen(palette().buttonText().color());
        p.translate(width(), 0);
        p.rotate(90);
        p.drawText(QRect(12, 0, height() - 12, width()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// The designer's file dialogs: Save As proposes the layout's name, Open shows the XML files.
class DesignerFileDialogs : public DesignerAsks {
public:
    DesignerFileDialogs(Context& ctx, QWidget& owner) : m_ctx(ctx), m_owner(owner) {}

    std::optional<QString> saveFile(const QString& proposed) override
    {
        const QString path = SaveFileDialog(&m_owner, m_ctx.paths(), TranslateWord(m_ctx, QStringLiteral("Save As"), kForm), proposed, QStringLiteral("ORV Report (*.xml)|*.xml"));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    std::optional<QString> openFile() override
    {
        const QString path = OpenFileDialog(&m_owner, m_ctx.paths(), TranslateWord(m_ctx, QStringLiteral("Open"), kForm), QString(), QStringLiteral("*.xml"),
                                            QStringLiteral("Extended Markup Language File (*.xml)|*.xml"));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

private:
    Context& m_ctx;
    QWidget& m_owner;
};

} // namespace

ReportDesigner::ReportDesigner(Context& ctx, Show show, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_show(std::move(show)), m_canvas(new DesignCanvas(m_doc, this)),
      m_pane(new QWidget(this)), m_combo(new QComboBox(m_pane)), m_pg(new PropertyGrid(m_pane)), m_split(new QSplitter(this)),
      m_paneTab(new PaneTab(this))
{
    setObjectName(kForm);
    setWindowTitle(TranslateWord(ctx, QStringLiteral("Report Designer"), kForm));
    const QString paneTitle = TranslateWord(ctx, QStringLiteral("Property Window"), kForm, QStringLiteral("DockingPane1"));
    m_pane->setObjectName(QStringLiteral("Picture1"));
    m_combo->setObjectName(QStringLiteral("ControlCombo"));
    m_pg->setObjectName(QStringLiteral("PG"));
    // The pane's caption: its title and the button that folds it away to the edge.
    auto* caption = new QWidget(m_pane);
    caption->setObjectName(QStringLiteral("DockingPane1"));
    caption->setAutoFillBackground(true);
    caption->setBackgroundRole(QPalette::Mid);
    auto* captionLayout = new QHBoxLayout(caption);
    captionLayout->setContentsMargins(6, 2, 2, 2);
    captionLayout->addWidget(new QLabel(paneTitle, caption), 1);
    auto* hide = new QToolButton(caption);
    hide->setObjectName(QStringLiteral("PaneAutoHide"));
    hide->setArrowType(Qt::RightArrow);
    hide->setAutoRaise(true);
    hide->setToolTip(TranslateWord(ctx, QStringLiteral("Auto Hide"), kForm, QStringLiteral("DockingPane1")));
    captionLayout->addWidget(hide);
    m_paneHide = hide;
    // The grid's two orders, as the pane's own small bar: under categories, or by name.
    auto* orders = new QWidget(m_pane);
    auto* ordersLayout = new QHBoxLayout(orders);
    ordersLayout->setContentsMargins(0, 0, 0, 0);
    ordersLayout->setSpacing(2);
    const auto orderButton = [&](const char* name, const char* word, const char* text, PropertyOrder order) {
        auto* b = new QToolButton(orders);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(TranslateWord(ctx, QLatin1String(word), kForm, QStringLiteral("PG")));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setChecked(order == PropertyOrder::Categorized);
        connect(b, &QToolButton::clicked, this, [this, order] {
            m_pg->setOrder(order);
            m_byCategory->setChecked(order == PropertyOrder::Categorized);
            m_byName->setChecked(order == PropertyOrder::Alphabetical);
        });
        ordersLayout->addWidget(b);
        return b;
    };
    m_byCategory = orderButton("PGCategorized", "Categorized", "\u2630", PropertyOrder::Categorized);
    m_byName = orderButton("PGAlphabetical", "Alphabetical", "A-Z", PropertyOrder::Alphabetical);
    ordersLayout->addStretch(1);
    // The current item's caption and description under the grid.
    m_help = new QLabel(m_pane);
    m_help->setObjectName(QStringLiteral("PGHelp"));
    m_help->setWordWrap(true);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_help->setTextFormat(Qt::RichText);
    m_help->setFrameShape(QFrame::StyledPanel);
    m_help->setMinimumHeight(m_help->fontMetrics().height() * 4);
    auto* paneLayout = new QVBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(3);
    paneLayout->addWidget(caption);
    paneLayout->addWidget(m_combo);
    paneLayout->addWidget(orders);
    paneLayout->addWidget(m_pg, 1);
    paneLayout->addWidget(m_help);
    m_paneTab->setObjectName(QStringLiteral("PaneTab"));
    m_paneTab->setText(paneTitle);
    m_paneTab->hide();
    m_split->addWidget(m_canvas);
    m_split->addWidget(m_pane);
    m_split->setStretchFactor(0, 1);
    m_split->setSizes({900, 300});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_split, 1);
    layout->addWidget(m_paneTab, 0, Qt::AlignTop);
    connect(m_paneHide, &QAbstractButton::clicked, this, [this] { setPaneHidden(true); });
    connect(m_paneTab, &QAbstractButton::clicked, this, [this] { setPaneHidden(false); });
    resize(1100, 700);
    m_ribbon = std::make_unique<DesignerRibbon>(
        [this](const char* word) { return TranslateWord(m_ctx, QLatin1String(word), QStringLiteral("orv"), QStringLiteral("CommandBars")); });
    m_askColour = [this](int current) -> std::optional<int> {
        const QColor chosen = QColorDialog::getColor(report::colorOf(current), this);
        return chosen.isValid() ? std::optional<int>(report::valueOf(chosen)) : std::nullopt;
    };

    m_dialogs = std::make_unique<DesignerFileDialogs>(m_ctx, *this);
    m_asks = m_dialogs.get();

    connect(m_canvas, &DesignCanvas::selectionChanged, this, &ReportDesigner::ARDesigner1_SelChange);
    connect(m_canvas, &DesignCanvas::layoutChanged, this, [this] {
        // Every drawing gesture puts the armed tool away.
        m_ribbon->releaseToolbox();
        ComboControlRefresh(false);
        fillProperties();
        refreshRibbon();
    });
    connect(m_pg, &PropertyGrid::propertyChanged, this, &ReportDesigner::propertyChanged);
    connect(m_pg, &PropertyGrid::currentItemChanged, this, &ReportDesigner::showHelp);
    // The colour items take the designer's colour dialog; a picture comes from an image file.
    m_pg->setColourAsk([this](const QColor& current) -> std::optional<QColor> {
        const std::optional<int> chosen = m_askColour ? m_askColour(report::valueOf(current)) : std::nullopt;
        return chosen ? std::optional<QColor>(report::colorOf(*chosen)) : std::nullopt;
    });
    m_pg->setPictureAsk([this]() -> std::optional<QByteArray> {
        const QString path = OpenFileDialog(this, m_ctx.paths(), TranslateWord(m_ctx, QStringLiteral("Picture"), kForm, QStringLiteral("PG")), QString(), QString(), kPictureFilter);
        if (path.isEmpty())
            return std::nullopt;
        std::optional<QByteArray> bytes;
        guarded(m_ctx, QStringLiteral("PG_InplaceButtonDown"), [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw Error(kInvalidPropertyValue, QStringLiteral("The picture %1 cannot be read: %2").arg(path, file.errorString()));
            bytes = file.readAll();
        });
        return bytes;
    });
    connect(m_pg, &PropertyGrid::buttonClicked, this, [this](const QString& id) {
        if (id == QLatin1String("Source"))
            editQuery();
        else if (id == QLatin1String("Script"))
            editScript();
    });
    connect(m_combo, &QComboBox::activated, this, &ReportDesigner::comboPicked);

    guarded(ctx, QStringLiteral("Form_Load"), [&] {
        LoadFormLayout(ctx, this);
        setPaneHidden(setting::read(ctx, setting::HidePane(kWindowName)));
    });
    newReport(QString());
}

ReportDesigner::~ReportDesigner() = default;

void ReportDesigner::setPaneHidden(bool hidden)
{
    m_paneHidden = hidden;
    m_pane->setHidden(hidden);
    m_paneTab->setHidden(!hidden);
}

bool ReportDesigner::isPaneHidden() const
{
    return m_paneHidden;
}

void ReportDesigner::relayout()
{
    m_canvas->rebuild();
    ComboControlRefresh(false);
    ARDesigner1_SelChange();
    if (m_ribbon->isBuilt())
        m_ribbon->showPage(*m_doc.report().pageSettings(), m_ctx.systemLocale());
}

void ReportDesigner::newReport(const QString& reportName)
{
    m_doc.newReport(reportName);
    m_canvas->select(nullptr);
    relayout();
}

void ReportDesigner::openCopy(const report::Report& layout, const QString& fileName)
{
    guarded(m_ctx, QStringLiteral("OpenDesigner"), [&] {
        m_doc.takeCopy(layout, fileName);
        m_canvas->select(nullptr);
        relayout();
    });
}

bool ReportDesigner::openFile(const QString& path)
{
    const bool loaded = guarded(m_ctx, QStringLiteral("LoadReportFromFile"), [&] { m_doc.load(path); });
    if (loaded) {
        m_canvas->select(nullptr);
        relayout();
    }
    return loaded;
}

void ReportDesigner::setLayoutSQLFromDesigner(const QString& text)
{
    m_doc.setLayoutSql(text);
    fillProperties();
}

void ReportDesigner::save()
{
    saveLayout(m_ctx, m_doc, *m_asks);
}

void ReportDesigner::saveAs()
{
    saveLayoutAs(m_ctx, m_doc, *m_asks);
}

void ReportDesigner::open()
{
    if (openLayout(m_ctx, m_doc, *m_asks)) {
        m_canvas->select(nullptr);
        relayout();
    }
}

void ReportDesigner::preview()
{
    // Without the report right the preview is refused, as every report is.
    if (!guarded(m_ctx, QStringLiteral("btnViewReport_Click"), false, [&] { return ReportIsAccess(m_ctx, m_ctx.activeUser()); })) {
        ShowMessage(m_ctx, Msg::NoReportRight);
        return;
    }
    guarded(m_ctx, QStringLiteral("btnViewReport_Click"), [&] {
        const QDateTime today(m_ctx.now().date(), QTime(0, 0));
        ReportShown shown;
        shown.caption = windowTitle();
        shown.document = previewDocument(m_ctx, m_doc.report(), today, today);
        if (m_show)
            m_show(shown);
    });
}

void ReportDesigner::editQuery()
{
    if (!m_queryEditor)
        return;
    // A query typed into the Source item goes to the query designer as it stands; otherwise the
    // stored one (its saved state when it has one).
    const QString typed = m_pg->contains(QStringLiteral("Source")) ? m_pg->value(QStringLiteral("Source")).toString() : QString();
    QString stored = m_doc.layoutSql();
    if (!typed.isEmpty() && GetSQLfromLayoutSQL(stored).compare(typed, Qt::CaseInsensitive) != 0)
        stored = typed;
    else if (stored.isEmpty())
        stored = storedSql();
    // The query designer takes only what the report connection accepts as one SELECT.
    const std::optional<QString> back = m_queryEditor(stored);
    if (back)
        m_doc.setLayoutSql(*back);
    // Taken or not, the data control runs the stored query again.
    sourceChanged(QString());
}

void ReportDesigner::sourceChanged(const QString& value)
{
    // A refused query stays in the item as typed, to be mended.
    const bool taken = guarded(m_ctx, QStringLiteral("PG_ValueChanged"), [&] {
        if (!value.trimmed().isEmpty() && value != storedSql()) {
            // Only one SELECT the report connection (read-only) runs, and only for a user with
            // the report right; anything else raises and the stored query stays.
            const QStringList fields = reportQueryFields(m_ctx, value);
            m_doc.setLayoutSql(value);
            m_fieldsOf = GetSQLfromLayoutSQL(value);
            m_fields = fields;
        }
        report::DataControl* data = m_doc.report().dataControl();
        const QString sql = GetSQLfromLayoutSQL(m_doc.layoutSql());
        if (data && !sql.isEmpty() && data->source() != sql) {
            data->setSource(sql);
            m_doc.markModified();
        }
    });
    if (taken)
        fillProperties();
}

void ReportDesigner::deleteSelection()
{
    bool changed = false;
    for (QObject* o : m_canvas->selection()) {
        if (auto* c = qobject_cast<report::ReportControl*>(o)) {
            m_doc.deleteControl(*c);
            changed = true;
        } else if (qobject_cast<report::ReportSection*>(o)) {
            guarded(m_ctx, QStringLiteral("DeleteSection"), [&] { changed = runDesignerCommand(m_doc, {o}, 1066, {}) && m_doc.modified(); });
        }
    }
    if (changed) {
        m_canvas->select(nullptr);
        relayout();
    }
}

void ReportDesigner::ComboControlRefresh(bool onlySelect)
{
    if (!onlySelect) {
        m_combo->clear();
        m_combo->addItem(kReportEntry);
        for (report::ReportSection* s : m_doc.report().sections()) {
            m_combo->addItem(s->objectName());
            for (report::ReportControl* c : s->controls())
                m_combo->addItem(c->objectName());
        }
    }
    const QList<QObject*> selected = m_canvas->selection();
    int row = -1;
    if (selected.size() == 1) {
        QObject* o = selected.first();
        if (o == &m_doc.report())
            row = 0;
        else
            row = m_combo->findText(o->objectName(), Qt::MatchFixedString);
        if (row < 0)
            return;
    }
    if (m_combo->currentIndex() != row)
        m_combo->setCurrentIndex(row);
}

void ReportDesigner::comboPicked(int index)
{
    const QString name = m_combo->itemText(index);
    if (index == 0) {
        m_canvas->select(nullptr);
        return;
    }
    for (report::ReportSection* s : m_doc.report().sections()) {
        if (s->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            m_canvas->select(s);
            return;
        }
        if (report::ReportControl* c = s->findControl(name)) {
            m_canvas->select(c);
            return;
        }
    }
}

void ReportDesigner::ARDesigner1_SelChange()
{
    fillProperties();
    ComboControlRefresh(true);
    refreshRibbon();
}

void ReportDesigner::fillProperties()
{
    // What fails ends the rebuild, reported; the items made so far stay.
    guarded(m_ctx, QStringLiteral("CreatePG"), [&] { CreatePG(); });
}

void ReportDesigner::showHelp(const QString& id)
{
    if (id.isEmpty()) {
        m_help->clear();
        return;
    }
    m_help->setText(QStringLiteral("<b>%1</b><br>%2").arg(m_pg->caption(id).toHtmlEscaped(), m_pg->description(id).toHtmlEscaped()));
}

void ReportDesigner::CreatePG()
{
    const QString current = m_pg->currentId();
    m_pg->clearItems();
    const QList<QObject*> selected = m_canvas->selection();
    if (selected.isEmpty())
        return;
    QObject* first = selected.first();
    const bool single = selected.size() == 1;
    const bool dataControl = single && qobject_cast<report::DataControl*>(first) != nullptr;
    for (const PropertyRow& row : sharedPropertyRows(selected)) {
        const QString category = row.category;
        m_pg->addCategory(category, TranslateWord(m_ctx, category, kForm, QStringLiteral("PG")));
        const QList<EnumEntry> entries = row.kind == PropertyRowKind::Number ? enumEntries(*first, row.path) : QList<EnumEntry>{};
        if (!entries.isEmpty()) {
            QList<PropertyChoice> choices;
            for (const EnumEntry& e : entries)
                choices << PropertyChoice{e.caption, e.value};
            m_pg->addList(category, row.path, row.caption, choices, row.value.isValid() ? QVariant(row.value.toInt()) : QVariant());
        } else if (row.path == QLatin1String("SummaryGroup")) {
            // The group headers of the report, picked from the list only.
            QList<PropertyChoice> choices{{QString(), QString()}};
            for (report::ReportSection* s : m_doc.report().sections())
                if (s->type() == report::SectionType::GroupHeader)
                    choices << PropertyChoice{s->objectName(), s->objectName()};
            m_pg->addList(category, row.path, row.caption, choices, row.value.toString());
        } else if (row.path == QLatin1String("DataField") && !dataControl && !queryFields().isEmpty()) {
            // The columns of the report's query, and free typing: an expression after "=" or a
            // column the query does not name yet. A value set otherwise stays among them.
            QList<PropertyChoice> choices;
            QStringList names = queryFields();
            if (!row.value.toString().isEmpty() && !names.contains(row.value.toString(), Qt::CaseInsensitive))
                names.prepend(row.value.toString());
            for (const QString& name : names)
                choices << PropertyChoice{name, name};
            m_pg->addList(category, row.path, row.caption, choices, row.value.toString());
            m_pg->setTypedList(row.path, true);
        } else {
            switch (row.kind) {
            case PropertyRowKind::Check: m_pg->addCheck(category, row.path, row.caption, row.value.toBool()); break;
            case PropertyRowKind::Number:
                m_pg->addNumber(category, row.path, row.caption, row.value.toDouble());
                if (!row.value.isValid())
                    m_pg->setValue(row.path, QVariant());
                break;
            case PropertyRowKind::Colour: m_pg->addColour(category, row.path, row.caption, row.value.value<QColor>()); break;
            case PropertyRowKind::Font: m_pg->addFont(category, row.path, row.caption, row.value.value<QFont>()); break;
            case PropertyRowKind::Picture: m_pg->addPicture(category, row.path, row.caption, row.value.toByteArray()); break;
            default: m_pg->addText(category, row.path, row.caption, row.value.toString()); break;
            }
        }
        m_pg->setDescription(row.path, row.description);
        // The raw UserData string is shown; its keys are edited through the items below it.
        m_pg->setReadOnly(row.path, row.readOnly || row.path == QLatin1String("UserData"));
        if (row.kind == PropertyRowKind::Script)
            m_pg->setInplaceButton(row.path, true);
        if (single && row.path == QLatin1String("UserData"))
            addWizardItems();
    }
    // The data control's query is made in the query designer; the item shows the stored query
    // as plain SQL.
    if (dataControl && m_pg->contains(QStringLiteral("Source"))) {
        m_pg->setValue(QStringLiteral("Source"), storedSql());
        m_pg->setInplaceButton(QStringLiteral("Source"), true);
    }
    m_pg->setCurrentItem(current);
    // The names are read whole; the values take the rest of the pane.
    m_pg->resizeColumnToContents(0);
}

QString ReportDesigner::storedSql() const
{
    const QString stored = GetSQLfromLayoutSQL(m_doc.layoutSql());
    if (!stored.isEmpty())
        return stored;
    const report::DataControl* data = m_doc.report().dataControl();
    return data ? data->source() : QString();
}

QStringList ReportDesigner::queryFields()
{
    const QString sql = storedSql();
    if (sql.trimmed().isEmpty())
        return {};
    if (sql != m_fieldsOf) {
        m_fieldsOf = sql;
        m_fields.clear();
        // A query that cannot be read leaves the list empty, without a word.
        try {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_fields = reportQueryFields(m_ctx, sql);
        } catch (const std::exception&) {
        }
        QApplication::restoreOverrideCursor();
    }
    return m_fields;
}

void ReportDesigner::addWizardItems()
{
    const QString category = QStringLiteral("ReportWizard");
    m_pg->addCategory(category, category);
    QString userData = m_doc.report().userData();
    for (const ReportWizardItem& item : reportWizardItems()) {
        const QVariant value = GetReportUserData(m_ctx, userData, item.key);
        const QString id = kWizardPrefix + item.caption;
        if (item.text)
            m_pg->addText(category, id, item.caption, value.isValid() && value.toString() != QLatin1String("0") ? value.toString() : QString());
        else
            m_pg->addCheck(category, id, item.caption, value.toBool());
        m_pg->setDescription(id, item.description);
    }
    m_pg->setCategoryExpanded(category, true);
}

void ReportDesigner::propertyChanged(const QString& id, const QVariant& value)
{
    const QList<QObject*> selection = m_canvas->selection();
    if (selection.isEmpty())
        return;
    // A UserData key is written into the string at once.
    if (id.startsWith(kWizardPrefix)) {
        for (const ReportWizardItem& item : reportWizardItems()) {
            if (kWizardPrefix + item.caption != id)
                continue;
            QString userData = m_doc.report().userData();
            SetOriginalSQL(userData, item.key, value);
            m_doc.report().setUserData(userData);
            m_doc.markModified();
            m_pg->setValue(QStringLiteral("UserData"), userData);
        }
        return;
    }
    if (id == QLatin1String("Source") && selection.size() == 1 && qobject_cast<report::DataControl*>(selection.first())) {
        sourceChanged(value.toString());
        return;
    }
    // Every selected object takes the value, in the order they were selected; one that refuses
    // it ends the change there, reported, and the item keeps what was given.
    bool changed = false;
    guarded(m_ctx, QStringLiteral("PG_ValueChanged"), [&] {
        for (QObject* o : selection) {
            if (!writeProperty(*o, id, value))
                throw Error(kInvalidPropertyValue, QStringLiteral("Invalid property value: %1 (%2)").arg(m_pg->caption(id), m_pg->shownText(id)));
            changed = true;
        }
    });
    if (!changed)
        return;
    m_doc.markModified();
    m_canvas->rebuild();
    if (id == QLatin1String("Name"))
        ComboControlRefresh(false);
}

void ReportDesigner::closeEvent(QCloseEvent* event)
{
    if (!mayDropChanges(m_ctx, m_doc, *m_asks)) {
        event->ignore();
        return;
    }
    Form_Deactivate();
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        setting::write(m_ctx, setting::HidePane(kWindowName), isPaneHidden());
        SaveFormLayout(m_ctx, this);
    });
    event->accept();
}

void ReportDesigner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame is known once the window sits in the workspace: from then on its tabs follow
    // whether it is the active child window.
    if (!m_activationWatched) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (QMdiArea* area = sub->mdiArea()) {
                m_activationWatched = true;
                connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
                    if (active == sub)
                        Form_Activate();
                    else
                        Form_Deactivate();
                });
                // It may have become the active one before it was first shown.
                if (area->activeSubWindow() == sub)
                    Form_Activate();
            }
        }
    }
}

void ReportDesigner::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        deleteSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportDesigner::Form_Activate()
{
    ribbon::RibbonBar* bar = m_shell->ribbon();
    if (!bar)
        return;
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        m_ribbon->build(*bar);
        m_ribbon->showPage(*m_doc.report().pageSettings(), m_ctx.systemLocale());
        refreshRibbon();
    });
}

void ReportDesigner::Form_Deactivate()
{
    m_canvas->armTool(std::nullopt);
    m_ribbon->remove();
}

void ReportDesigner::refreshRibbon()
{
    if (!m_ribbon->isBuilt())
        return;
    const QList<QObject*> selection = m_canvas->selection();
    for (const RibbonVerb& v : ribbonVerbs())
        m_ribbon->setStatus(v.id, verbStatus(m_doc, selection, v.verb));
    // The pop-up entries of the colour pickers go with their picker.
    const int fore = verbStatus(m_doc, selection, DesignerVerb::ForeColor);
    const int back = verbStatus(m_doc, selection, DesignerVerb::BackColor);
    for (int id : {DesignerId::ForeAuto, DesignerId::MoreForeColors})
        m_ribbon->setStatus(id, fore & VerbStatus::Enabled);
    for (int id : {DesignerId::BackAuto, DesignerId::Transparent, DesignerId::MoreBackColors})
        m_ribbon->setStatus(id, back & VerbStatus::Enabled);
    for (QObject* o : selection) {
        if (auto* text = qobject_cast<report::TextControl*>(o)) {
            if (ribbon::RibbonControl* face = m_ribbon->control(DesignerId::FontFace))
                face->setText(text->font()->family());
            if (ribbon::RibbonControl* size = m_ribbon->control(DesignerId::FontSize))
                size->setText(m_ctx.systemLocale().toString(text->font()->size()));
            break;
        }
    }
}

void ReportDesigner::showPageStatus()
{
    const report::PageSettings& page = *m_doc.report().pageSettings();
    const QLocale& locale = m_ctx.systemLocale();
    const QSizeF size = page.pageSize();
    const auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    const QString orientation = page.orientation() == report::OrientationLandscape ? word("Landscape") : word("Portrait");
    WriteStatusBarText(m_ctx, QStringLiteral("%1: %2 x %3 mm, %4; %5: %6, %7, %8, %9 mm")
                                  .arg(word("Page"), millimetreText(size.width(), locale), millimetreText(size.height(), locale), orientation,
                                       word("Margins"), millimetreText(page.leftMargin(), locale), millimetreText(page.rightMargin(), locale),
                                       millimetreText(page.topMargin(), locale), millimetreText(page.bottomMargin(), locale)));
}

void ReportDesigner::layoutEdited()
{
    m_canvas->rebuild();
    ComboControlRefresh(false);
    fillProperties();
    refreshRibbon();
}

void ReportDesigner::MenuExecute(ribbon::RibbonControl* control)
{
    if (!control)
        return;
    // Every command puts an armed tool away first.
    m_ribbon->releaseToolbox();
    m_canvas->armTool(std::nullopt);
    const int id = control->id();
    guarded(m_ctx, QStringLiteral("ReportDesigner.MenuExecute"), [&] {
        switch (id) {
        case DesignerId::Save: save(); return;
        case DesignerId::SaveAs: saveAs(); return;
        case DesignerId::Open: open(); return;
        case DesignerId::Preview: preview(); return;
        case DesignerId::Script: editScript(); return;
        default: break;
        }
        if (const std::optional<report::ControlKind> tool = toolOfId(id)) {
            m_canvas->armTool(*tool);
            control->setChecked(true);
            return;
        }
        const QList<QObject*> selection = m_canvas->selection();
        if (id >= DesignerId::DefaultPaper && id <= DesignerId::LastPaper) {
            const QString printer = m_doc.report().printerName();
            if (id == DesignerId::DefaultPaper) {
                choosePaper(m_doc, -1, defaultPaperSize(printer));
            } else {
                const QList<PaperEntry> papers = printerPapers(printer);
                const int index = id - DesignerId::FirstPaper;
                if (index >= papers.size())
                    return;
                choosePaper(m_doc, papers.at(index).code, papers.at(index).twips);
            }
            m_ribbon->showPage(*m_doc.report().pageSettings(), m_ctx.systemLocale());
            showPageStatus();
            return;
        }
        DesignerInput in;
        in.text = control->text();
        in.checked = control->isChecked();
        in.locale = m_ctx.systemLocale();
        if (id == DesignerId::ForeColor || id == DesignerId::BackColor) {
            int& picked = id == DesignerId::ForeColor ? m_foreColour : m_backColour;
            // A swatch chosen in the pop-up becomes the picker's colour.
            if (control->kind() == ribbon::ControlKind::Gallery && control->selectedItem() >= 0)
                picked = control->selectedItem();
            in.colour = picked;
        }
        if (id == DesignerId::MoreForeColors || id == DesignerId::MoreBackColors) {
            int& picked = id == DesignerId::MoreForeColors ? m_foreColour : m_backColour;
            const std::optional<int> chosen = m_askColour ? m_askColour(picked) : std::nullopt;
            if (!chosen)
                return;
            picked = *chosen;
            in.colour = picked;
        }
        const bool snapping = m_doc.snapping();
        if (!runDesignerCommand(m_doc, selection, id, in))
            return;
        if (id >= DesignerId::TextLeft && id <= DesignerId::TextCenter)
            control->setChecked(true);
        if (id >= DesignerId::Portrait && id <= DesignerId::RightMargin) {
            m_ribbon->showPage(*m_doc.report().pageSettings(), m_ctx.systemLocale());
            showPageStatus();
        }
        if (snapping != m_doc.snapping())
            m_canvas->viewport()->update();
        layoutEdited();
    });
}

void ReportDesigner::CreatePrinerPagesDrop(ribbon::CommandBar& bar)
{
    guarded(m_ctx, QStringLiteral("CreatePrinerPagesDrop"), [&] {
        m_ribbon->fillPaperSizes(bar, printerPapers(m_doc.report().printerName()), m_doc.report().pageSettings()->paperSize());
    });
}

void ReportDesigner::editScript()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ScriptEditor"));
    dialog.setWindowTitle(TranslateWord(m_ctx, QStringLiteral("Script"), kForm));
    auto* text = new QPlainTextEdit(m_doc.report().script(), &dialog);
    text->setObjectName(QStringLiteral("ScriptText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text, 1);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    if (dialog.exec() != QDialog::Accepted || text->toPlainText() == m_doc.report().script())
        return;
    m_doc.report().setScript(text->toPlainText());
    m_doc.markModified();
    fillProperties();
}

} // namespace orv
