#include "lang/gui/translator_window.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "workstation/language.h"
#include "db/recordset_model.h"
#include "workstation/uihost.h"
#include "lang/translation_tables.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kXmlFilter = QStringLiteral("Extended Markup Language File (*.xml)");

const QStringList kWordHeadings = {QStringLiteral("ttw_number"), QStringLiteral("lang_number"), QStringLiteral("Russian Word (Info)"),
                                   QStringLiteral("Base Word"),  QStringLiteral("Translated Word"), QStringLiteral("Form Name"),
                                   QStringLiteral("Field Name"), QStringLiteral("Word Added (Info)")};
const QStringList kMessageHeadings = {QStringLiteral("ttm_number"),      QStringLiteral("Message Number"),   QStringLiteral("lang_number"),
                                      QStringLiteral("Russian Message"), QStringLiteral("Language Message"), QStringLiteral("Message Off"),
                                      QStringLiteral("Message Added")};

// Headings by bound column, so a table with its columns in another order still reads right.
void setHeadings(RecordsetModel* model, const QStringList& columns, const QStringList& headings)
{
    for (int col = 0; col < model->columnCount(); ++col) {
        const QString field = model->headerData(col, Qt::Horizontal, Qt::UserRole).toString();
        const int i = columns.indexOf(field.toLower());
        if (i >= 0)
            model->setHeaderData(col, Qt::Horizontal, headings.at(i));
    }
}

const QStringList kWordColumns = {QStringLiteral("ttw_number"), QStringLiteral("lang_number"), QStringLiteral("rus_word"),
                                  QStringLiteral("base_word"),  QStringLiteral("lng_word"),    QStringLiteral("form_name"),
                                  QStringLiteral("field_name"), QStringLiteral("word_added")};
const QStringList kMessageColumns = {QStringLiteral("ttm_number"), QStringLiteral("code_msg"), QStringLiteral("lang_number"),
                                     QStringLiteral("rus_msg"),    QStringLiteral("lng_msg"),  QStringLiteral("msg_off"),
                                     QStringLiteral("msg_added")};

Connection& lpConnection(Context& ctx)
{
    return ctx.local(LocalDatabase::Lp);
}

} // namespace

Translator::Translator(Context& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Translator"));
    setWindowTitle(QStringLiteral("Translator Designer"));

    m_chooseFile = [this](const QString& title, const QString& filter, const QString& fileName, bool forSaving) {
        const QString start = m_ctx.paths().dataFile(fileName);
        return forSaving ? QFileDialog::getSaveFileName(this, title, start, filter) : QFileDialog::getOpenFileName(this, title, start, filter);
    };
    m_askText = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };

    m_label = new QLabel(QStringLiteral("Interface language"), this);
    m_label->setObjectName(QStringLiteral("Label20"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lngList = new QComboBox(this);
    m_lngList->setObjectName(QStringLiteral("LngList"));
    m_lngList->setEditable(false);
    m_addLng = new QPushButton(QStringLiteral("Add New Language"), this);
    m_addLng->setObjectName(QStringLiteral("btnAddLng"));
    m_removeLng = new QPushButton(QStringLiteral("Remove Language"), this);
    m_removeLng->setObjectName(QStringLiteral("btnRemoveLng"));
    m_refresh = new QPushButton(QStringLiteral("Refresh Tables"), this);
    m_refresh->setObjectName(QStringLiteral("btnRefresh"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_wordModel = new RecordsetModel(this);
    m_msgModel = new RecordsetModel(this);
    auto* wordPage = new QWidget(m_tabs);
    auto* msgPage = new QWidget(m_tabs);
    m_wordGrid = makeGrid(QStringLiteral("TransTableWord"), m_wordModel);
    m_msgGrid = makeGrid(QStringLiteral("TransTableMsg"), m_msgModel);
    // The frames the grid navigators sit in.
    m_wordBar = new QFrame(wordPage);
    m_wordBar->setObjectName(QStringLiteral("CommandBarsFrame1"));
    m_msgBar = new QFrame(msgPage);
    m_msgBar->setObjectName(QStringLiteral("CommandBarsFrame2"));
    auto* wordLayout = new QVBoxLayout(wordPage);
    wordLayout->addWidget(m_wordGrid, 1);
    wordLayout->addWidget(m_wordBar);
    auto* msgLayout = new QVBoxLayout(msgPage);
    msgLayout->addWidget(m_msgGrid, 1);
    msgLayout->addWidget(m_msgBar);
    m_tabs->addTab(wordPage, QStringLiteral("Words and Phrases Translator"));
    m_tabs->addTab(msgPage, QStringLiteral("Message Translator"));

    m_export = new QPushButton(QStringLiteral("Export Table"), this);
    m_export->setObjectName(QStringLiteral("btnTableExport"));
    m_import = new QPushButton(QStringLiteral("Import Table"), this);
    m_import->setObjectName(QStringLiteral("btnTableImport"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_label);
    top->addWidget(m_lngList, 1);
    top->addWidget(m_addLng);
    top->addWidget(m_removeLng);
    top->addWidget(m_refresh);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_export);
    bottom->addWidget(m_import);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    resize(783, 473);

    connect(m_lngList, &QComboBox::currentIndexChanged, this, [this] { LngList_Click(); });
    connect(m_addLng, &QPushButton::clicked, this, &Translator::btnAddLng_Click);
    connect(m_refresh, &QPushButton::clicked, this, &Translator::btnRefresh_Click);
    connect(m_export, &QPushButton::clicked, this, &Translator::btnTableExport_Click);
    connect(m_import, &QPushButton::clicked, this, &Translator::btnTableImport_Click);

    Form_Load();
}

Translator::~Translator()
{
    m_wordModel->setRecordset(nullptr);
    m_msgModel->setRecordset(nullptr);
}

QTableView* Translator::makeGrid(const QString& name, RecordsetModel* model)
{
    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->horizontalHeader()->setStretchLastSection(true);
    model->setErrorHandler([this, name](const std::exception& e) { ReportError(m_ctx, name, -1, e); });
    return grid;
}

void Translator::Form_Load()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_tabs->setCurrentIndex(0);
        fillLanguages(code_lng(m_ctx));
        setWindowState(windowState() | Qt::WindowMaximized);
    });
}

void Translator::fillLanguages(int select)
{
    const QList<LanguageEntry> languages = readLanguages(lpConnection(m_ctx));
    {
        const QSignalBlocker quiet(m_lngList);
        m_lngList->clear();
        for (const LanguageEntry& l : languages)
            m_lngList->addItem(l.name, l.number);
        m_lngList->setCurrentIndex(-1);
    }
    const int index = m_lngList->findData(select);
    if (index >= 0)
        m_lngList->setCurrentIndex(index);   // loads the grids
    else
        LngList_Click();
}

int Translator::chosenLanguage() const
{
    return m_lngList->currentIndex() < 0 ? -1 : m_lngList->currentData().toInt();
}

void Translator::LngList_Click()
{
    guarded(m_ctx, QStringLiteral("LngList_Click"), [&] {
        m_wordModel->setRecordset(nullptr);
        m_msgModel->setRecordset(nullptr);
        m_words.reset();
        m_messages.reset();
        const int language = chosenLanguage();
        if (language < 0)
            return;
        Connection& lp = lpConnection(m_ctx);
        m_words = openLanguageRows(lp, TranslationTable::Words, language);
        m_wordModel->setRecordset(m_words.get());
        setHeadings(m_wordModel, kWordColumns, kWordHeadings);
        m_wordModel->setColumnReadOnly(0, true);
        m_messages = openLanguageRows(lp, TranslationTable::Messages, language);
        m_msgModel->setRecordset(m_messages.get());
        setHeadings(m_msgModel, kMessageColumns, kMessageHeadings);
        m_msgModel->setColumnReadOnly(0, true);
    });
}

void Translator::btnAddLng_Click()
{
    guarded(m_ctx, QStringLiteral("btnAddLng_Click"), [&] {
        const std::optional<QString> answer = m_askText(QStringLiteral("Please, Input New Language Name"), QStringLiteral("New Language Name Input"));
        const QString name = answer ? answer->trimmed() : QString();
        if (name.isEmpty())
            return;
        const int number = addLanguage(lpConnection(m_ctx), name);
        if (number < 0) {
            MessageRequest box;
            box.text = QStringLiteral("This Language already exist");
            box.title = QStringLiteral("ORV");
            m_ctx.ui.showMessage(box);
            return;
        }
        fillLanguages(number);
    });
}

void Translator::btnRefresh_Click()
{
    if (!m_words || !m_messages)
        return;
    guarded(m_ctx, QStringLiteral("btnRefresh_Click"), [&] {
        refreshLanguage(*m_words, *m_messages, chosenLanguage());
    });
    m_wordModel->reload();
    m_msgModel->reload();
}

void Translator::btnTableExport_Click()
{
    guarded(m_ctx, QStringLiteral("btnTableExport_Click"), [&] {
        const TranslationTable which = m_tabs->currentIndex() == 0 ? TranslationTable::Words : TranslationTable::Messages;
        const QString path = m_chooseFile(QStringLiteral("Save Table as XML File"), kXmlFilter, translationTableInfo(which).defaultFile, true);
        if (path.isEmpty())
            return;
        const Recordset* rows = which == TranslationTable::Words ? m_words.get() : m_messages.get();
        if (!rows)
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("No language is chosen."));
        exportTranslationTable(*rows, which, path);
    });
}

void Translator::btnTableImport_Click()
{
    guarded(m_ctx, QStringLiteral("btnTableImport_Click"), [&] {
        const TranslationTable which = m_tabs->currentIndex() == 0 ? TranslationTable::Words : TranslationTable::Messages;
        const QString path = m_chooseFile(QStringLiteral("Load Table from XML file"), kXmlFilter, translationTableInfo(which).defaultFile, false);
        if (path.isEmpty())
            return;
        importTranslationTable(lpConnection(m_ctx), which, path);
    });
}

} // namespace orv
