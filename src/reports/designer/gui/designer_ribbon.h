#pragma once
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>

namespace orv::report {
class PageSettings;
} // namespace orv::report

namespace orv::ribbon {
class CommandBar;
class RibbonBar;
class RibbonControl;
class RibbonTab;
} // namespace orv::ribbon

namespace orv {

// A paper a printer offers: its code, its name and its size in twips (portrait).
struct PaperEntry {
    int code;
    QString name;
    QSizeF twips;
};
// The papers of the printer of that name (the default printer for an empty or unknown name);
// none without a printer.
QList<PaperEntry> printerPapers(const QString& printerName);
// The size of the printer's default paper, A4 without a printer.
QSizeF defaultPaperSize(const QString& printerName);

// A picture file of the designer's tabs and the ids that show it; a strip holds one square
// picture per id, side by side in the order of the ids, where other files show whole for each.
struct DesignerPicture {
    const char* fileName;
    QList<int> ids;
    bool strip = false;
};
const QList<DesignerPicture>& designerPictures();

// The report designer's three tabs on the main window's ribbon, "Designer", "Alignment" and
// "Page Setup", under one context caption. They exist while the designer is the active child
// window: built when absent (never twice) and removed when it is left or closed.
class DesignerRibbon {
public:
    // (word) -> the caption of a ribbon word.
    using Word = std::function<QString(const char* word)>;
    explicit DesignerRibbon(Word word) : m_word(std::move(word)) {}

    // Builds each tab that is not there; "Designer" is selected when it is built.
    void build(ribbon::RibbonBar& bar);
    // Takes the tabs off the ribbon and selects its first tab.
    void remove();
    bool isBuilt() const;
    ribbon::RibbonTab* tab(int id) const;

    // Every control with the id on the three tabs, their pop-ups included.
    QList<ribbon::RibbonControl*> controls(int id) const;
    ribbon::RibbonControl* control(int id) const;
    // The state of a designer verb shown on its controls: enabled by bit 0, checked by bit 1.
    void setStatus(int id, int status);
    // The toolbox buttons all released.
    void releaseToolbox();
    // The page's lengths in the boxes, the size boxes enabled for a size of the user's own, the
    // orientation checked.
    void showPage(const report::PageSettings& page, const QLocale& locale);
    // Refills the paper pop-up: "Default", then the printer's papers; the report's paper checked.
    void fillPaperSizes(ribbon::CommandBar& bar, const QList<PaperEntry>& papers, int paperCode);

private:
    // The pictures of the tabs' controls into the icon store, once; a missing file leaves its
    // controls without a picture.
    void loadPictures(ribbon::RibbonBar& bar);
    void buildDesignerTab(ribbon::RibbonTab& tab);
    void buildAlignmentTab(ribbon::RibbonTab& tab);
    void buildPageSetupTab(ribbon::RibbonTab& tab);
    ribbon::RibbonTab* addTab(ribbon::RibbonBar& bar, const char* caption, int id);

    Word m_word;
    QPointer<ribbon::RibbonBar> m_bar;
    QPointer<ribbon::RibbonTab> m_designer;
    QPointer<ribbon::RibbonTab> m_alignment;
    QPointer<ribbon::RibbonTab> m_pageSetup;
};

} // namespace orv
