#include "reports/designer/gui/report_designer.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "lang/translate.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/report/display_list.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "reports/designer/designer_preview.h"
#include "reports/designer/gui/design_canvas.h"
#include "reports/designer/property_rows.h"
#include "reports/report_on_air.h"
#include "reports/user_data.h"
#include "session/guarded.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"
#include "workstation/local_params.h"

namespace orv {

namespace {

const QString kForm = QStringLiteral("ReportDesigner");
const QString kReportEntry = QStringLiteral("ORV Report");
const QString kHidePane = QStringLiteral("ReportDesigner!HidePane");
const QString kWizardPrefix = QStringLiteral("ReportWizard:");

QString categoryOf(const QString& path)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral("Misc") : path.left(dot);
}

} // namespace

ReportDesigner::ReportDesigner(Context& ctx, Show show, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_show(std::move(show)), m_tools(new QToolBar(this)), m_canvas(new DesignCanvas(m_doc, this)),
      m_pane(new QWidget(this)), m_combo(new QComboBox(m_pane)), m_pg(new PropertyGrid(m_pane)), m_split(new QSplitter(this))
{
    setObjectName(kForm);
    setWindowTitle(TranslateWord(ctx, QStringLiteral("Report Designer"), kForm));
    m_pane->setObjectName(QStringLiteral("Picture1"));
    m_pane->setToolTip(TranslateWord(ctx, QStringLiteral("Property Window"), kForm, QStringLiteral("DockingPane1")));
    m_combo->setObjectName(QStringLiteral("ControlCombo"));
    m_pg->setObjectName(QStringLiteral("PG"));
    auto* paneLayout = new QVBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 3, 0, 0);
    paneLayout->addWidget(m_combo);
    paneLayout->addWidget(m_pg, 1);
    m_split->addWidget(m_canvas);
    m_split->addWidget(m_pane);
    m_split->setStretchFactor(0, 1);
    m_split->setSizes({900, 300});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tools);
    layout->addWidget(m_split, 1);
    buildTools();
    resize(1100, 700);

    m_asks.saveFile = [this](const QString& proposed) -> std::optional<QString> {
        const QString path = SaveFileDialog(this, TranslateWord(m_ctx, QStringLiteral("Save As"), kForm), proposed, QStringLiteral("ORV Report (*.xml)|*.xml"));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    };
    m_asks.openFile = [this]() -> std::optional<QString> {
        const QString path = OpenFileDialog(this, TranslateWord(m_ctx, QStringLiteral("Open"), kForm), QString(), QStringLiteral("*.xml"),
                                            QStringLiteral("Extended Markup Language File (*.xml)|*.xml"));
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    };

    connect(m_canvas, &DesignCanvas::selectionChanged, this, &ReportDesigner::ARDesigner1_SelChange);
    connect(m_canvas, &DesignCanvas::layoutChanged, this, [this] {
        // Every drawing gesture puts the armed tool away.
        for (QAction* a : m_tools->actions())
            if (a->isCheckable())
                a->setChecked(false);
        ComboControlRefresh(false);
        fillProperties();
    });
    connect(m_pg, &PropertyGrid::propertyChanged, this, &ReportDesigner::propertyChanged);
    connect(m_pg, &PropertyGrid::buttonClicked, this, [this](const QString& id) {
        if (id == QLatin1String("Source"))
            editQuery();
    });
    connect(m_combo, &QComboBox::activated, this, &ReportDesigner::comboPicked);

    guarded(ctx, QStringLiteral("Form_Load"), [&] {
        LoadFormLayout(ctx, this);
        m_pane->setVisible(!GetLocalParam(ctx, kHidePane, false).toBool());
    });
    newReport(QString());
}

ReportDesigner::~ReportDesigner() = default;

void ReportDesigner::buildTools()
{
    m_tools->setObjectName(QStringLiteral("DesignerTools"));
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm, QStringLiteral("DesignerTools")); };
    auto* tools = new QActionGroup(this);
    tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const std::pair<const char*, report::ControlKind> kinds[] = {
        {"Label", report::ControlKind::Label},     {"Field", report::ControlKind::Field},     {"CheckBox", report::ControlKind::CheckBox},
        {"Line", report::ControlKind::Line},       {"Shape", report::ControlKind::Shape},     {"Picture", report::ControlKind::Picture},
        {"Barcode", report::ControlKind::Barcode}, {"SubReport", report::ControlKind::SubReport}, {"PageBreak", report::ControlKind::PageBreak}};
    for (const auto& [name, kind] : kinds) {
        QAction* a = m_tools->addAction(word(name));
        a->setObjectName(QStringLiteral("tool") + QLatin1String(name));
        a->setCheckable(true);
        tools->addAction(a);
        connect(a, &QAction::toggled, this, [this, kind = kind](bool on) {
            if (on)
                m_canvas->armTool(kind);
            else if (m_canvas->armedTool() == kind)
                m_canvas->armTool(std::nullopt);
        });
    }
    m_tools->addSeparator();
    auto add = [&](const char* name, const char* object, auto slot) {
        QAction* a = m_tools->addAction(word(name));
        a->setObjectName(QLatin1String(object));
        connect(a, &QAction::triggered, this, slot);
    };
    add("Group", "btnAddGroup", [this] {
        bool ok = false;
        const QString column = QInputDialog::getText(this, windowTitle(), TranslateWord(m_ctx, QStringLiteral("Group by column"), kForm), QLineEdit::Normal, QString(), &ok);
        if (ok)
            addGroup(column.trimmed());
    });
    add("Delete", "btnDelete", [this] { deleteSelection(); });
    add("Query", "btnQuery", [this] { editQuery(); });
    m_tools->addSeparator();
    add("Open", "btnOpen", [this] { open(); });
    add("Save", "btnSave", [this] { save(); });
    add("Save As", "btnSaveAs", [this] { saveAs(); });
    add("Preview", "btnViewReport", [this] { preview(); });
    add("Property Window", "btnPane", [this] { m_pane->setVisible(!m_pane->isVisible()); });
}

void ReportDesigner::relayout()
{
    m_canvas->rebuild();
    ComboControlRefresh(false);
    ARDesigner1_SelChange();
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
    saveLayout(m_ctx, m_doc, m_asks);
}

void ReportDesigner::saveAs()
{
    saveLayoutAs(m_ctx, m_doc, m_asks);
}

void ReportDesigner::open()
{
    if (openLayout(m_ctx, m_doc, m_asks)) {
        m_canvas->select(nullptr);
        relayout();
    }
}

void ReportDesigner::preview()
{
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
    QString stored = m_doc.layoutSql();
    if (stored.isEmpty())
        if (report::DataControl* data = m_doc.report().dataControl())
            stored = data->source();
    const std::optional<QString> back = m_queryEditor(stored);
    if (!back || back->isEmpty())
        return;
    setLayoutSQLFromDesigner(*back);
    // The data control runs what the designer handed back, as plain SQL.
    if (report::DataControl* data = m_doc.report().dataControl()) {
        data->setSource(GetSQLfromLayoutSQL(*back));
        m_doc.markModified();
    }
    fillProperties();
}

void ReportDesigner::deleteSelection()
{
    bool changed = false;
    for (QObject* o : m_canvas->selection()) {
        if (auto* c = qobject_cast<report::ReportControl*>(o)) {
            m_doc.deleteControl(*c);
            changed = true;
        } else if (auto* s = qobject_cast<report::ReportSection*>(o); s && s->type() != report::SectionType::Detail) {
            guarded(m_ctx, QStringLiteral("DeleteSection"), [&] {
                m_doc.report().removeSection(*s);
                m_doc.markModified();
                changed = true;
            });
        }
    }
    if (changed) {
        m_canvas->select(nullptr);
        relayout();
    }
}

void ReportDesigner::addGroup(const QString& keyColumn)
{
    guarded(m_ctx, QStringLiteral("AddGroup"), [&] {
        m_doc.addGroup(keyColumn);
        relayout();
    });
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
}

void ReportDesigner::fillProperties()
{
    m_pg->clearItems();
    const QList<QObject*> selected = m_canvas->selection();
    m_shown = selected.size() == 1 ? selected.first() : nullptr;
    if (!m_shown)
        return;
    QStringList categories;
    for (const PropertyRow& row : propertyRows(*m_shown)) {
        const QString category = categoryOf(row.path);
        if (!categories.contains(category)) {
            m_pg->addCategory(category, TranslateWord(m_ctx, category, kForm, QStringLiteral("PG")));
            categories << category;
        }
        switch (row.kind) {
        case PropertyRowKind::Check: m_pg->addCheck(category, row.path, row.path, row.value.toBool()); break;
        case PropertyRowKind::Number: m_pg->addNumber(category, row.path, row.path, row.value.toDouble()); break;
        default: m_pg->addText(category, row.path, row.path, row.value.toString()); break;
        }
        m_pg->setReadOnly(row.path, row.readOnly);
        if (row.path == QLatin1String("UserData"))
            addWizardItems();
    }
    // The data control's query is made in the query designer.
    if (qobject_cast<report::DataControl*>(m_shown) && m_pg->contains(QStringLiteral("Source"))) {
        m_pg->setInplaceButton(QStringLiteral("Source"), true);
    }
}

void ReportDesigner::addWizardItems()
{
    const QString category = QStringLiteral("ReportWizard");
    m_pg->addCategory(category, category);
    QString userData = m_doc.report().userData();
    for (const ReportWizardItem& item : reportWizardItems()) {
        const QVariant value = GetReportUserData(userData, item.key);
        const QString id = kWizardPrefix + item.caption;
        if (item.text)
            m_pg->addText(category, id, item.caption, value.isValid() && value.toString() != QLatin1String("0") ? value.toString() : QString());
        else
            m_pg->addCheck(category, id, item.caption, value.toBool());
    }
    m_pg->setCategoryExpanded(category, true);
}

void ReportDesigner::propertyChanged(const QString& id, const QVariant& value)
{
    if (!m_shown)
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
    if (!writeProperty(*m_shown, id, value)) {
        // What the object would not take is shown as it stands.
        fillProperties();
        return;
    }
    m_doc.markModified();
    m_canvas->rebuild();
    if (id == QLatin1String("Name"))
        ComboControlRefresh(false);
}

void ReportDesigner::closeEvent(QCloseEvent* event)
{
    if (!mayDropChanges(m_ctx, m_doc, m_asks)) {
        event->ignore();
        return;
    }
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        SetLocalParam(m_ctx, kHidePane, m_pane->isHidden());
        SaveFormLayout(m_ctx, this);
    });
    event->accept();
}

} // namespace orv
