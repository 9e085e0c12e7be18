#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

#include "db/recordset.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace orv {

class Context;
class DataGrid;
class GridNavigator;

// The translation designer: the interface languages of lp.db, and the word and message rows of
// the chosen language in two grids whose edits are saved at once, each with its navigator bar. Adds a language, gives it the
// base-language rows it lacks, and exports and imports the rows of a table as an XML rowset
// file. Its own captions stay in English. It opens maximised; its size, place and the grids'
// columns are remembered when it closes.
class Translator : public QDialog {
    Q_OBJECT
public:
    explicit Translator(Context& ctx, QWidget* parent = nullptr);
    ~Translator() override;

    // How the window asks for a file name (empty for Cancel) and for a text (none for Cancel);
    // the standard dialogs unless a caller replaces them.
    using FileChooser = std::function<QString(const QString& title, const QString& filter, const QString& fileName, bool forSaving)>;
    using TextAsker = std::function<std::optional<QString>(const QString& prompt, const QString& title)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setTextAsker(TextAsker asker) { m_askText = std::move(asker); }

    // The number of the language whose rows the grids show; -1 for none.
    int chosenLanguage() const;
    Recordset* wordRows() const { return m_words.get(); }
    Recordset* messageRows() const { return m_messages.get(); }

    void done(int result) override;

public slots:
    void LngList_Click();
    void btnAddLng_Click();
    void btnRefresh_Click();
    void btnTableExport_Click();
    void btnTableImport_Click();

private:
    void Form_Load();
    void Form_Unload();
    void fillLanguages(int select);
    void releaseNavigators();
    DataGrid* makeGrid(const QString& name, const QStringList& fields, const QStringList& headings, QWidget* page);

    Context& m_ctx;
    QLabel* m_label = nullptr;
    QComboBox* m_lngList = nullptr;
    QPushButton* m_addLng = nullptr;
    QPushButton* m_removeLng = nullptr;
    QPushButton* m_refresh = nullptr;
    QTabWidget* m_tabs = nullptr;
    DataGrid* m_wordGrid = nullptr;
    DataGrid* m_msgGrid = nullptr;
    QFrame* m_wordBar = nullptr;
    QFrame* m_msgBar = nullptr;
    QPointer<GridNavigator> m_wordNavigator;
    QPointer<GridNavigator> m_msgNavigator;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    RecordsetPtr m_words;
    RecordsetPtr m_messages;
    FileChooser m_chooseFile;
    TextAsker m_askText;
};

} // namespace orv
