#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "windowkit/gui/window_shell.h"
#include "reports/designer/designer_document.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QToolButton;
class QSplitter;

namespace orv::ribbon {
class CommandBar;
class RibbonBar;
class RibbonControl;
} // namespace orv::ribbon

namespace orv {

class Context;
class DesignCanvas;
class DesignerRibbon;
class PropertyGrid;
struct ReportShown;

// The report designer: the layout drawn on a canvas, its objects listed in a combo over the
// property pane, tools that draw controls, sections and groups, the layout saved to and opened
// from files, its query edited in the query designer, and a preview in the report viewer.
// Closing with unsaved changes asks message 430, and a cancelled save keeps the window open.
class ReportDesigner : public QWidget {
    Q_OBJECT
public:
    using Show = std::function<void(const ReportShown&)>;
    // `show` hands the preview to the report viewer.
    ReportDesigner(Context& ctx, Show show, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // Whether the layout on the canvas may give way to another (message 430 when it has changes).
    bool mayReplace() { return mayDropChanges(m_ctx, m_doc, *m_asks); }
    // A new user layout for the report of that stored name (the wizard's new report).
    void newReport(const QString& reportName);
    // A copy of a layout, for its file (empty for a built-in layout, which has none).
    void openCopy(const report::Report& layout, const QString& fileName);
    // The layout of a file; false (reported) when it cannot be loaded.
    bool openFile(const QString& path);

    DesignerDocument& document() { return m_doc; }
    DesignCanvas& canvas() const { return *m_canvas; }
    PropertyGrid& propertyGrid() const { return *m_pg; }
    // The pane's two order buttons (under categories, by name) and its description of the
    // current item.
    QToolButton& byCategoryButton() const { return *m_byCategory; }
    QToolButton& byNameButton() const { return *m_byName; }
    QLabel& helpLabel() const { return *m_help; }
    QComboBox& controlCombo() const { return *m_combo; }
    DesignerRibbon& ribbon() const { return *m_ribbon; }
    // The property pane folds away to a tab at the window's right edge (its caption's button)
    // and comes back from that tab; the state outlives the window.
    void setPaneHidden(bool hidden);
    bool isPaneHidden() const;
    QAbstractButton& paneHideButton() const { return *m_paneHide; }
    QAbstractButton& paneTab() const { return *m_paneTab; }
    QString ReportFileName() const { return m_doc.fileName(); }

    // The stored query of the layout (UserData key SQLString); an empty value changes nothing.
    QString LayoutSQLFromDesigner() const { return m_doc.layoutSql(); }
    void setLayoutSQLFromDesigner(const QString& text);

    // The file dialogs, replaceable for the tests; `asks` outlives the designer.
    void setAsks(DesignerAsks& asks) { m_asks = &asks; }
    // The colour dialog of "More Colors...": none when cancelled.
    using ColourAsk = std::function<std::optional<int>(int current)>;
    void setColourAsk(ColourAsk ask) { m_askColour = std::move(ask); }
    // The main window's ribbon, which carries the designer's tabs while the window is active.
    void setShell(WindowShell& shell) { m_shell = &shell; }

    // The window became the active child window (its tabs are built) or stopped being it
    // (they are removed).
    void Form_Activate();
    void Form_Deactivate();
    // Runs the command of a control of the designer's tabs (ids 1000 to 1999).
    void MenuExecute(ribbon::RibbonControl* control);
    // Refills the paper-size pop-up from the report's printer.
    void CreatePrinerPagesDrop(ribbon::CommandBar& bar);
    // Edits the report's script in a dialog of its own.
    void editScript();
    // The query designer: the stored query in, the saved state handed back (none when not).
    using QueryEditor = std::function<std::optional<QString>(const QString& stored)>;
    void setQueryEditor(QueryEditor editor) { m_queryEditor = std::move(editor); }

    void save();
    void saveAs();
    void open();
    void preview();
    // Opens the query designer on the report's query; a query handed back becomes the stored
    // query and the data control's Source.
    void editQuery();
    // Deletes the selected controls, or the selected section with its partner.
    void deleteSelection();

    // Fills the object list (the report, then each section and its controls) or, with
    // `onlySelect`, selects the entry of the one selected object.
    void ComboControlRefresh(bool onlySelect);
    // The selection changed: the property pane and the list follow.
    void ARDesigner1_SelChange();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Every ribbon control of a designer verb shows the verb's state for the selection, the
    // font boxes the first selected text's font, the page boxes the page.
    void refreshRibbon();
    void showPageStatus();
    void layoutEdited();
    void fillProperties();
    // The property pane built again for the selection: the properties every selected object
    // has, under their categories (or by name, as the pane was), with their descriptions.
    void CreatePG();
    void addWizardItems();
    void showHelp(const QString& id);
    void propertyChanged(const QString& id, const QVariant& value);
    // The Source item of the data control took a value: a query the report connection accepts
    // becomes the stored query (an empty value keeps it), and the data control runs it.
    void sourceChanged(const QString& value);
    // The columns of the stored query for the DataField list; none when it cannot be read.
    QStringList queryFields();
    // The stored query as plain SQL; the data control's Source while none is stored.
    QString storedSql() const;
    void comboPicked(int index);
    void relayout();

    Context& m_ctx;
    Show m_show;
    DesignerDocument m_doc;
    // The designer's own file dialogs, and what Save As, Open and close ask.
    std::unique_ptr<DesignerAsks> m_dialogs;
    DesignerAsks* m_asks = nullptr;
    QueryEditor m_queryEditor;
    ColourAsk m_askColour;
    WindowShell* m_shell = &detachedShell();
    std::unique_ptr<DesignerRibbon> m_ribbon;
    int m_foreColour = 0;
    int m_backColour = 0xFFFFFF;
    bool m_activationWatched = false;
    DesignCanvas* m_canvas;
    QWidget* m_pane;
    QComboBox* m_combo;
    PropertyGrid* m_pg;
    QSplitter* m_split;
    QAbstractButton* m_paneHide = nullptr;
    QAbstractButton* m_paneTab;
    bool m_paneHidden = false;
    QString m_fieldsOf;   // the query m_fields were read for
    QStringList m_fields;
    bool m_skipCombo = false;
    QToolButton* m_byCategory = nullptr;
    QToolButton* m_byName = nullptr;
    QLabel* m_help = nullptr;
};

} // namespace orv
