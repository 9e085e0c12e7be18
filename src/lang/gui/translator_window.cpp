/*
 * Builds a dialog for editing the word and message translations of one interface language at a
 * time, with a grid on its own tab for each of the two tables. The language list drives it: a
 * change of its selection detaches both grids, drops the open row sets and opens new ones for the
 * chosen number. The grids only borrow those row sets, so they are detached before a row set is
 * destroyed. Adding a language refills the list and selects the new entry, which loads the grids
 * by the same path. Export and import act on the table whose tab is in front.
 */
#include "lang/gui/translator_window.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "workstation/language.h"
#include "workstation/uihost.h"
#include "lang/translation_tables.h"
#include "platform/grid/data_grid.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/window_layout.h"
#include "workstation/gui/file_pickers.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kXmlFilter = QStringLiteral("Extended Markup Language File (*.xml)");

// Paired by position with kWordColumns: entry 2, "Russian Word (Info)", heads rus_word, and entry
// 7 heads word_added. Adding, removing or moving an entry has to be done in both lists.
const QStringList kWordHeadings = {QStringLiteral("ttw_number"), QStringLiteral("lang_number"), QStringLiteral("Russian Word (Info)"),
                                   QStringLiteral("Base Word"),  QStringLiteral("Translated Word"), QStringLiteral("Form Name"),
                                   QStringLiteral("Field Name"), QStringLiteral("Word Added (Info)")};
// Paired by position with kMessageColumns, so entry 1, "Message Number", heads code_msg. Both
// lists hold seven entries.
const QStringList kMessageHeadings = {QStringLiteral("ttm_number"),      QStringLiteral("Message Number"),   QStringLiteral("lang_number"),
                                      QStringLiteral("Russian Message"), QStringLiteral("Language Message"), QStringLiteral("Message Off"),
                                      QStringLiteral("Message Added")};

// The key column stays first, because makeGrid locks column 0 whatever its name is.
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

    // Gives back the chosen path; the export and import handlers take an empty one as a cancelled
    // choice and do nothing. Saving starts from the full data file path, while opening is given
    // the default folder and the file name separately.
    m_chooseFile = [this](const QString& title, const QString& filter, const QString& fileName, bool forSaving) {
        const QString start = m_ctx.paths().dataFile(fileName);
        return forSaving ? SaveFileDialog(this, m_ctx.paths(), title, start, filter) : OpenFileDialog(this, m_ctx.paths(), title, m_ctx.DefaultPath(), fileName, filter);
    };
    // A cancelled prompt gives nullopt, which keeps it distinct from an accepted but empty text.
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
    auto* wordPage = new QWidget(m_tabs);
    auto* msgPage = new QWidget(m_tabs);
    m_wordGrid = makeGrid(QStringLiteral("TransTableWord"), kWordColumns, kWordHeadings, wordPage);
    m_msgGrid = makeGrid(QStringLiteral("TransTableMsg"), kMessageColumns, kMessageHeadings, msgPage);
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
    // The tab order carries meaning: export and import take index 0 as the words table and any
    // other index as the messages table.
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

    // The signal also fires when code changes the index, and fillLanguages relies on that to load
    // the grids. The lambda drops the index, since the handler reads the selection itself.
    connect(m_lngList, &QComboBox::currentIndexChanged, this, [this] { LngList_Click(); });
    connect(m_addLng, &QPushButton::clicked, this, &Translator::btnAddLng_Click);
    connect(m_refresh, &QPushButton::clicked, this, &Translator::btnRefresh_Click);
    connect(m_export, &QPushButton::clicked, this, &Translator::btnTableExport_Click);
    connect(m_import, &QPushButton::clicked, this, &Translator::btnTableImport_Click);

    // Runs last because it needs the finished controls and the connection of the language list:
    // selecting the first language loads the grids through that signal.
    Form_Load();
}

Translator::~Translator()
{
    // Covers a dialog destroyed without passing through done. The row sets are members and go
    // before the base class deletes the child grids, so the grids must let go of them here.
    releaseNavigators();
    m_wordGrid->setDataSource(nullptr);
    m_msgGrid->setDataSource(nullptr);
}

// The grids show the table's columns in the designed order whatever order the table has; the
// key column is not edited.
DataGrid* Translator::makeGrid(const QString& name, const QStringList& fields, const QStringList& headings, QWidget* page)
{
    // The headings list must be at least as long as the fields list, since both are read with the
    // same index.
    auto* grid = new DataGrid(page);
    grid->setObjectName(name);
    grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    for (int i = 0; i < fields.size(); ++i)
        grid->addColumn(fields.at(i), headings.at(i));
    grid->column(0)->setLocked(true);
    // The name is captured by value because the handler outlives this call; it tells which grid an
    // error came from.
    grid->setErrorHandler([this, name](const std::exception& e) { ReportError(m_ctx, name, -1, e); });
    return grid;
}

void Translator::Form_Load()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // The stored column layout and the look are applied while the grids still have no rows;
        // the rows come with fillLanguages below.
        for (DataGrid* grid : {m_msgGrid, m_wordGrid}) {
            LoadGridColumns(m_ctx, this, gridControl(*grid), QString());
            GridInit(m_ctx, gridControl(*grid));
        }
        m_tabs->setCurrentIndex(0);
        // Each grid moves, adds, finds and filters its rows from the bar under it.
        m_wordNavigator = new GridNavigator(m_ctx, this);
        m_wordNavigator->NavigatorCreate(m_wordGrid, m_wordBar);
        m_msgNavigator = new GridNavigator(m_ctx, this);
        m_msgNavigator->NavigatorCreate(m_msgGrid, m_msgBar);
        // Comes after the navigators are created, so that the load it sets off can requery them.
        fillLanguages(code_lng(m_ctx));
        LoadFormLayout(m_ctx, this);
        // Adds the maximized flag to the current state, after the stored layout is loaded, and
        // leaves other state flags as they are.
        setWindowState(windowState() | Qt::WindowMaximized);
    });
}

void Translator::done(int result)
{
    // Accepting and rejecting a QDialog both end here, so the layout is saved on either way out,
    // before the base class hides the window.
    Form_Unload();
    QDialog::done(result);
}

void Translator::Form_Unload()
{
    releaseNavigators();
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
}

void Translator::releaseNavigators()
{
    for (GridNavigator* navigator : {m_wordNavigator.data(), m_msgNavigator.data()}) {
        // A pointer is null when Form_Load stopped before creating that navigator. Both
        // Form_Unload and the destructor come through here.
        if (navigator)
            navigator->release();
    }
}

void Translator::fillLanguages(int select)
{
    const QList<LanguageEntry> languages = readLanguages(lpConnection(m_ctx));
    {
        // Without the blocker, clearing and filling would fire the change signal and load grids
        // for passing selections.
        const QSignalBlocker quiet(m_lngList);
        m_lngList->clear();
        for (const LanguageEntry& l : languages)
            m_lngList->addItem(l.name, l.number);
        // Qt selects the first item added to an empty list. If that were left and the wanted
        // language sat at index 0, setting index 0 again would be no change, no signal would fire
        // and the grids would not load.
        m_lngList->setCurrentIndex(-1);
    }
    // Looks up by language number, not by name or position. When the number is not in the list,
    // the handler is called directly with nothing selected, which empties both grids.
    const int index = m_lngList->findData(select);
    if (index >= 0)
        m_lngList->setCurrentIndex(index);   // loads the grids
    else
        LngList_Click();
}

int Translator::chosenLanguage() const
{
    // -1 stands for no selection, so LngList_Click treats a negative number as nothing to load.
    return m_lngList->currentIndex() < 0 ? -1 : m_lngList->currentData().toInt();
}

void Translator::LngList_Click()
{
    guarded(m_ctx, QStringLiteral("LngList_Click"), [&] {
        // Detach first, then reset: a grid must not point at a row set that is being destroyed.
        // With no language chosen the handler stops after this, leaving both row sets null.
        m_wordGrid->setDataSource(nullptr);
        m_msgGrid->setDataSource(nullptr);
        m_words.reset();
        m_messages.reset();
        const int language = chosenLanguage();
        if (language < 0)
            return;
        Connection& lp = lpConnection(m_ctx);
        m_words = openLanguageRows(lp, TranslationTable::Words, language);
        m_wordGrid->setDataSource(m_words.get());
        if (m_wordNavigator)
            m_wordNavigator->NavigatorRequery(nullptr);
        // The words are already shown by now, so if this open throws, m_messages stays null while
        // the word grid keeps its rows.
        m_messages = openLanguageRows(lp, TranslationTable::Messages, language);
        m_msgGrid->setDataSource(m_messages.get());
        if (m_msgNavigator)
            m_msgNavigator->NavigatorRequery(nullptr);
    });
}

void Translator::btnAddLng_Click()
{
    guarded(m_ctx, QStringLiteral("btnAddLng_Click"), [&] {
        const std::optional<QString> answer = m_askText(QStringLiteral("Please, Input New Language Name"), QStringLiteral("New Language Name Input"));
        // Cancelling, an empty text and one of blanks alone all end as an empty name and add
        // nothing.
        const QString name = answer ? answer->trimmed() : QString();
        if (name.isEmpty())
            return;
        const int number = addLanguage(lpConnection(m_ctx), name);
        // A negative result means the name was not added; the list and the grids then stay as they
        // were.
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
    // Both row sets are needed, so nothing happens when no language is chosen or one of them
    // failed to open.
    if (!m_words || !m_messages)
        return;
    // Commits the rows being edited in both grids before the refresh works on the same row sets.
    m_wordGrid->commitRow();
    m_msgGrid->commitRow();
    guarded(m_ctx, QStringLiteral("btnRefresh_Click"), [&] {
        refreshLanguage(*m_words, *m_messages, chosenLanguage());
    });
}

void Translator::btnTableExport_Click()
{
    guarded(m_ctx, QStringLiteral("btnTableExport_Click"), [&] {
        const TranslationTable which = m_tabs->currentIndex() == 0 ? TranslationTable::Words : TranslationTable::Messages;
        const QString path = m_chooseFile(QStringLiteral("Save Table as XML File"), kXmlFilter, translationTableInfo(which).defaultFile, true);
        if (path.isEmpty())
            return;
        // Export writes from the row set open in the grid, so it covers the chosen language. The
        // check comes after the file choice, and a null row set raises ObjectClosed inside the
        // guarded block.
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
        // Works on the database connection rather than on the open row sets, and is not given the
        // chosen language, unlike export and refresh.
        importTranslationTable(lpConnection(m_ctx), which, path);
    });
}

} // namespace orv
