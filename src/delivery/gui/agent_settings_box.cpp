/*
 * Shows the agent's settings from the client row and puts changes back into that same row, without
 * storing it. The discount and the four lists write to the row from their own signals, while the
 * check boxes and the folder carry their column name in the DataField property. Requery is the way
 * from row to screen for the discount and the lists, and has to be called whenever the client row
 * changes. While it runs, m_filling keeps the discount's signal from writing back what was only
 * being displayed.
 */
#include "delivery/gui/agent_settings_box.h"

#include "db/value.h"
#include "delivery/agent_settings.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("client_form");
constexpr char kDataField[] = "DataField";

// Describes one list: the row column it edits, its object name, its caption, and whether it offers
// articles (true) or departments (false). The constructor and Requery both walk kChoices, so a new
// entry needs no further code in either.
struct Choice {
    const char* field;
    const char* name;
    const char* caption;
    bool article;
};
const Choice kChoices[] = {{"pis_articl_number", "cmbPayInArticle", "Article for Pay-in Slips", true},
                           {"co_articl_number", "cmbCustomerOrderArticle", "Article for Customer Orders", true},
                           {"si_articl_number", "cmbSalesInvoiceArticle", "Article for Sales Invoices", true},
                           {"cash_point_number", "cmbCashPoint", "Cash Point for Pay-In Slips", false}};

} // namespace

AgentSettingsBox::AgentSettingsBox(Context& ctx, EditedClient& client, QWidget* parent)
    : QGroupBox(parent), m_ctx(ctx), m_client(client)
{
    setObjectName(QStringLiteral("AgentSettings"));
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    setTitle(word("ORV Mobile Allowed Operations"));
    auto* columns = new QHBoxLayout(this);
    auto* flags = new QVBoxLayout;
    const std::pair<const char*, const char*> boxes[] = {{"agent_cash_allow", "Cash Orders Allowed"},
                                                         {"agent_order_allow", "Client Orders Allowed"},
                                                         {"agent_si_allow", "Sales Invoices Allowed"},
                                                         {"agent_only_selected_categories", "Only Selected Categories"},
                                                         {"routes_by_dates", "Routes By Dates"}};
    for (const auto& [field, caption] : boxes) {
        auto* box = new QCheckBox(word(caption), this);
        box->setObjectName(QLatin1String(field));
        box->setProperty(kDataField, QLatin1String(field));
        flags->addWidget(box);
    }
    // Found by the column name it was given in the loop, so this has to come before the renaming
    // below. The DataField property keeps the column name afterwards.
    m_byDates = findChild<QCheckBox*>(QStringLiteral("routes_by_dates"));
    m_byDates->setObjectName(QStringLiteral("chkRoutesByDates"));
    connect(m_byDates, &QCheckBox::toggled, this, &AgentSettingsBox::routesByDatesChanged);
    findChild<QCheckBox*>(QStringLiteral("agent_only_selected_categories"))->setObjectName(QStringLiteral("chkOnlySelectedCategories"));
    flags->addStretch(1);
    columns->addLayout(flags);

    auto* form = new QFormLayout;
    m_discount = new QDoubleSpinBox(this);
    m_discount->setObjectName(QStringLiteral("AgentMaxDiscount"));
    m_discount->setRange(0, 100);
    m_discount->setDecimals(2);
    m_discount->setSingleStep(1);
    m_discount->setSuffix(QStringLiteral("%"));
    // The box shows percents; the row keeps the fraction.
    connect(m_discount, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        // Entering 12.5 stores 0.125. The signal also fires when Requery sets the value, and the
        // check keeps that from touching the row.
        if (!m_filling)
            guarded(m_ctx, QStringLiteral("AgentMaxDiscount_AfterUpdate"), [&] { m_client.row().setValue(QStringLiteral("agent_max_discount"), percent / 100); });
    });
    form->addRow(word("Max Discount Percent, %"), m_discount);
    for (const Choice& c : kChoices) {
        auto* list = new QComboBox(this);
        list->setObjectName(QLatin1String(c.name));
        // list() finds the box by this property, since the object name is not the column name.
        list->setProperty("field", QLatin1String(c.field));
        const QString field = QLatin1String(c.field);
        // activated comes only from the user's choice, not from setCurrentIndex, so filling the
        // lists in Requery does not write to the row through here.
        connect(list, &QComboBox::activated, this, [this, list, field](int index) {
            guarded(m_ctx, list->objectName() + QStringLiteral("_Click"), [&] { m_client.row().setValue(field, NzValue(list->itemData(index), 0).toInt()); });
        });
        form->addRow(word(c.caption), list);
    }
    auto* folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("PathToMobileSynchro"));
    m_folder->setProperty(kDataField, QStringLiteral("path_to_mobile_synchro"));
    m_folder->setMaxLength(255);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("PathToMobileSynchroBtn"));
    connect(choose, &QPushButton::clicked, this, [this] { PathToMobileSynchroBtn_Click(); });
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);
    form->addRow(word("Path to Syncronization Folder (use ActiveSync)"), folderRow);
    columns->addLayout(form, 1);
    // The default chooser is the folder dialog; setFolderChooser can replace it, for instance to
    // answer without a dialog.
    m_chooseFolder = [this](const QString& title) { return BrowseForFolder(this, m_ctx.paths(), title); };
}

// Gives null for a column that has no list. Requery uses the result unchecked, which holds because
// both the boxes and its calls come from kChoices.
QComboBox* AgentSettingsBox::list(const QString& field) const
{
    for (QComboBox* box : findChildren<QComboBox*>())
        if (box->property("field").toString() == field)
            return box;
    return nullptr;
}

void AgentSettingsBox::Requery()
{
    guarded(m_ctx, QStringLiteral("ArticleListRequery"), [&] {
        // The box rounds to two decimals, so without this flag a stored 0.12346 would be shown as
        // 12.35 and written back as 0.1235 just by opening the card.
        m_filling = true;
        Recordset& row = m_client.row();
        // The stored fraction becomes percents, 0.05 showing as 5; an empty column shows 0.
        m_discount->setValue(NzValue(row.value(QStringLiteral("agent_max_discount")), 0).toDouble() * 100);
        const QList<NamedNumber> articles = openArticles(m_ctx);
        const QList<NamedNumber> points = departments(m_ctx);
        for (const Choice& c : kChoices) {
            QComboBox* box = list(QLatin1String(c.field));
            // Requery may run many times, and without clearing the entries would pile up.
            box->clear();
            for (const NamedNumber& n : c.article ? articles : points)
                box->addItem(n.name, n.number);
            const QString field = QLatin1String(c.field);
            const int stored = NzValue(row.value(field), 0).toInt();
            // An empty or negative value is replaced by 0, but a value that is already 0 is not
            // written again, so the row is not changed without need.
            if (stored <= 0 && (row.value(field).isNull() || row.value(field).toInt() != 0))
                row.setValue(field, 0);
            // A stored 7 selects the entry whose number is 7. If no entry has it, findData gives
            // -1 and the list shows nothing, while the row keeps its 7.
            box->setCurrentIndex(stored > 0 ? box->findData(stored) : -1);
        }
        m_filling = false;
    });
}

void AgentSettingsBox::PathToMobileSynchroBtn_Click()
{
    guarded(m_ctx, QStringLiteral("PathToMobileSynchroBtn_Click"), [&] {
        const QString chosen = m_chooseFolder(m_folder->text());
        // An empty answer means the dialog was cancelled, and the folder already entered stays.
        if (chosen.isEmpty())
            return;
        m_folder->setText(chosen);
        // The whole path can be read in the tool tip when it is longer than the field.
        m_folder->setToolTip(chosen);
    });
}

} // namespace orv
