#pragma once
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "catalog/card/goods_card_model.h"
#include "windowkit/gui/window_shell.h"
#include "catalog/gui/child_activation.h"
#include "platform/ribbon/ribbon_tab.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;

namespace orv {

class CategoryDropDown;
class Context;
class Paths;
class DataDropDown;
class DataGrid;
class GridNavigator;
struct CellStyle;
class Recordset;
class GoodsSelectorTarget;
class JobPointsPage;
class RecipesPage;
struct ReportRequest;

// What the goods card reaches of the program's other windows. The program's sees them through
// the window registry; tests give a fake.
class GoodsCardLinks {
public:
    virtual ~GoodsCardLinks() = default;
    // Where a save hands the item: the document window of that design name that asked for a new
    // goods item, while it is open; null otherwise.
    virtual GoodsSelectorTarget* callingDocument(const QString& windowName) = 0;
    // Shows the goods selector modally (it puts what is chosen into the card's target).
    virtual void showSelector() = 0;
    // Runs a report: the label and the price tag of the item.
    virtual void printReport(const ReportRequest& request) = 0;
};

// The card's questions to the user and the desktop. `StandardGoodsCardDialogs` shows Qt's
// dialogs over the card; tests answer in their place.
class GoodsCardDialogs {
public:
    virtual ~GoodsCardDialogs() = default;
    // A file to open, "" when cancelled.
    virtual QString askFile(const QString& title, const QString& filter) = 0;
    // A font starting from `current`, none when cancelled.
    virtual std::optional<QFont> askFont(const QFont& current, const QString& title) = 0;
    // A colour starting from `current`, none when cancelled.
    virtual std::optional<QColor> askColor(const QColor& current, const QString& title) = 0;
    // Opens a web page with the desktop's browser; whether it did.
    virtual bool openUrl(const QUrl& url) = 0;
};

class StandardGoodsCardDialogs final : public GoodsCardDialogs {
public:
    StandardGoodsCardDialogs(const Paths& paths, QWidget* owner) : m_paths(paths), m_owner(owner) {}
    QString askFile(const QString& title, const QString& filter) override;
    std::optional<QFont> askFont(const QFont& current, const QString& title) override;
    std::optional<QColor> askColor(const QColor& current, const QString& title) override;
    bool openUrl(const QUrl& url) override;

private:
    const Paths& m_paths;
    QWidget* m_owner;
};

// The goods card "tovar_form": one stored goods item, its header, its pages by goods type and its
// fifteen price levels, saved by the card's ribbon commands. Closing it drops unsaved edits
// without a question; only a save writes. Its ribbon tab is made with its first load, shown
// while the card is the active window and gone with the card.
class GoodsCardWindow : public QWidget {
    Q_OBJECT
public:
    GoodsCardWindow(Context& ctx, GoodsCardLinks& links, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~GoodsCardWindow() override;

    // Loads the goods item, dropping the edits of the one shown.
    void LoadData(int tovarNumber);
    // The item shown was made by the command that opened the card: when the card closes, or
    // loads another item, before it was ever saved and with nothing of its own, it is deleted.
    void itemIsNew(int tovarNumber);
    // Whether the item shown was made by the command that opened the card and is not saved yet.
    bool showsNewItem() const { return m_newItem > 0 && m_newItem == tovarNumber(); }
    // The document window that asked for the item shown (its design name), which a save hands
    // the item to; none after a load or a save.
    void setCallingForm(const QString& form);
    const QString& callingForm() const { return m_callingForm; }
    // Puts the edits into the item and saves it; false when a check refused or the save failed.
    bool SaveTovarData();
    // Saves and, unless `notClose`, closes the card.
    bool btnApply_Click(bool notClose);

    // The card asks with Qt's dialogs until given others.
    void useDialogs(GoodsCardDialogs& dialogs) { m_dialogs = &dialogs; }
    // Where the goods selector puts what is chosen while the card opened it (none otherwise).
    GoodsSelectorTarget* goodsSelectorTarget() const { return m_selectorTarget; }

    int tovarNumber() const { return m_model.tovarNumber(); }
    QString tovarName() const;
    GoodsCardModel& model() { return m_model; }
    // The tab captions shown, in order.
    QStringList tabCaptions() const;
    QTabBar* tabBar() const { return m_tabs; }
    // The price levels in the rows of the workstation's scratch table, one a level.
    DataGrid* priceTable() const { return m_prices; }
    QComboBox* methodList() const { return m_method; }
    ribbon::RibbonTab* ribbonTab() const { return m_ribbonTab; }

    void Form_Activate();
    void Form_Deactivate();
    // Closing hides the card (its edits dropped) so the next opening reuses it; only when the
    // program ends does it really close, storing its place and its grids' columns.
    void unloadWithProgram();

    // The barcode list: a code typed into its new-row line or over a stored one is checked, and
    // stored with its row; the generators add the next in-store or weighed code.
    DataGrid* barcodeList() const { return m_codes; }
    // The navigator bars under the price table and under the barcodes.
    GridNavigator* priceNavigator() const { return m_priceNavigator; }
    GridNavigator* barcodeNavigator() const { return m_codeNavigator; }
    void btnGenerateOwnCode_Click();
    void btnGenerateWeightCode_Click();
    // Asks the outside goods catalogue for the names it knows of a barcode; the name chosen
    // becomes the card's name, selected whole.
    void SearchByBarcode();
    // Deletes the selected stored barcode rows after a question.
    void deleteSelectedBarcodes();
    void btnBarCodePrint_Click();

    // The price rules to the clipboard, and copied rules into the card's levels.
    void btnPriceRuleCopy_Click();
    void pastePriceRule(bool rulesOnly);
    void btnPriceShieldPrint_Click();

    // The category drop-down tree: opens it, or closes it when it is open.
    void tree_drop_Click();
    CategoryDropDown* categoryDropDown() const { return m_katDrop; }
    QString katPathText() const;

    // The name's display style.
    void ChangeTovarFont_Click();
    void ChangeForeColor_Click();
    void ChangeBackColor_Click();
    void ResetToDefault_Click();
    QLineEdit* nameBox() const { return m_name; }

    // The picture page.
    void btnOpen_Click();
    void btnClear_Click();
    void btnShowVideo_Click();
    QLabel* pictureBox() const { return m_image; }

    // The linked tare.
    void Tare1SelectBtn_Click();
    void ListTara1ClearBtn_Click();
    int tare1Number() const;
    void setTare1Number(int tovarNumber);

    RecipesPage* recipesPage() const { return m_recipesPage; }
    JobPointsPage* jobPage() const { return m_jobPage; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hideInsteadOfClosing();
    // The control that last had the focus in the card, and whether it was the price table's
    // cell editor, which does not outlive the focus.
    void rememberFocus(QWidget* now);
    void restoreFocus();
    // The item made for the card and never saved goes.
    void dropUnsavedNewItem();
    QWidget* makeHeader();
    QWidget* makeDetailsPage();
    QWidget* makeRestsPage();
    QWidget* makeTarePage();
    QWidget* makePicturePage();
    QLineEdit* textBox(QWidget* parent, const char* column, int maxLength = 0);
    QLineEdit* numberBox(QWidget* parent, const char* column, bool percent = false);
    QCheckBox* flagBox(QWidget* parent, const char* column, const char* caption);
    void showBound();
    void putBound();
    // After a save refused for another workstation's change: what is stored, the typing beside.
    void showChangedElsewhere(const QList<TypingBeside>& typing);
    void showStyle();
    // The colour dialog for one of the name's colours.
    void chooseColor(qint32 NameStyle::*color);
    void fitPicture();
    void showPicture();
    void placeDropDown();
    void showTaxGroups();
    void use_cert_Click();
    void print(int report);
    void openSelector(GoodsSelectorTarget* target);
    void fillUnits();
    void showItem();
    void showTabs(int tovarType);
    void TabStrip1_Click();
    void TovarType_list_Click();
    void showPrices();
    void setPriceCaptions();
    QString levelCaption(int level) const;
    void priceCellChanged(int column);
    void priceCellStyle(int row, int column, CellStyle& style) const;
    void DiscountMarkupCombo_Click();
    void readRests();
    void showRestsMenu(const QPoint& at);
    void readBarcodes();
    bool barcodeAccepted(int column);
    void barcodeTyped();
    void putEdits();
    void makeRibbonTab();

    struct Bound {
        QString column;
        QWidget* box;
        enum Kind { Text, Plain, Number, Percent, Flag } kind;
    };

    struct LastActiveControl {
        QPointer<QWidget> control;
        bool priceEditor = false;
    };
    LastActiveControl m_lastActive;   // where the focus was when the card last stopped being active
    QPointer<QWidget> m_focus;
    bool m_focusInPriceEditor = false;
    bool m_active = false;
    bool m_programEnding = false;
    bool m_modelTyped = false;   // a category chosen or a price typed and not saved
    int m_newItem = 0;   // the item shown when its opener made it, until it is saved
    QString m_callingForm;
    Context& m_ctx;
    WindowShell& m_shell;
    GoodsCardLinks& m_links;
    StandardGoodsCardDialogs m_standardDialogs;
    GoodsCardDialogs* m_dialogs = &m_standardDialogs;
    GoodsSelectorTarget* m_selectorTarget = nullptr;
    std::unique_ptr<GoodsSelectorTarget> m_recipeTarget;
    std::vector<Bound> m_bound;
    GoodsCardModel m_model;
    ChildActivation m_activation;
    bool m_filling = false;
    QPointer<ribbon::RibbonTab> m_ribbonTab;

    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_type = nullptr;
    QCheckBox* m_tara = nullptr;
    QCheckBox* m_closed = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_katPath = nullptr;
    QComboBox* m_unit = nullptr;
    QLineEdit* m_articul = nullptr;
    QLineEdit* m_producedBy = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_lastCost = nullptr;
    QLabel* m_lastCostDol = nullptr;
    DataGrid* m_prices = nullptr;
    std::unique_ptr<Recordset> m_priceRows;
    std::unique_ptr<Recordset> m_priceClone;
    GridNavigator* m_priceNavigator = nullptr;
    DataDropDown* m_roundDrop = nullptr;
    std::unique_ptr<Recordset> m_roundings;
    QWidget* m_priceBar = nullptr;
    bool m_pricesPending = false;
    // The item's register rows at every department, read on each load; a data grid, so that its
    // context menu shows and hides its columns as every grid's does.
    DataGrid* m_rests = nullptr;
    std::unique_ptr<Recordset> m_restRows;
    DataGrid* m_codes = nullptr;
    std::unique_ptr<Recordset> m_codeRows;
    std::unique_ptr<Recordset> m_codeClone;
    GridNavigator* m_codeNavigator = nullptr;
    QWidget* m_codeBar = nullptr;
    QComboBox* m_tareRound = nullptr;
    QComboBox* m_taxGroup = nullptr;
    QLineEdit* m_certificate = nullptr;
    QDateEdit* m_certDate = nullptr;
    QCheckBox* m_useCert = nullptr;
    QLineEdit* m_franchise = nullptr;
    QPushButton* m_treeDrop = nullptr;
    CategoryDropDown* m_katDrop = nullptr;
    QLineEdit* m_tare1 = nullptr;
    QWidget* m_imageHolder = nullptr;
    QLabel* m_image = nullptr;
    QLineEdit* m_video = nullptr;
    RecipesPage* m_recipesPage = nullptr;
    JobPointsPage* m_jobPage = nullptr;
};

} // namespace orv
