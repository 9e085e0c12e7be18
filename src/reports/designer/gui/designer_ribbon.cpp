/*
 * Puts the report designer's tabs on the ribbon, fills their groups and keeps the controls in step
 * with the state handed in. build() loads the pictures and then creates whichever tabs are absent;
 * remove() takes them off again. Showing state goes through controls(id), which searches the tabs
 * that exist, so setStatus() and showPage() change nothing while no tab is built. Command ids tie
 * the parts together: the picture table, the controls and the status calls meet on the same
 * number. Free functions beside the class turn a printer's papers into sizes in twips.
 */
#include "reports/designer/gui/designer_ribbon.h"

#include <QFontDatabase>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QSvgRenderer>

#include "platform/report/report.h"
#include "platform/report/report_units.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/gallery_items.h"
#include "platform/ribbon/icon_store.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "reports/designer/designer_commands.h"

namespace orv {

using ribbon::ControlKind;
using ribbon::RibbonControl;
using ribbon::RibbonGroup;

namespace {

// Kept as a plain word; addTab() runs it through m_word for each tab, so all of them carry the
// same context caption.
const char* const kContext = "Report Designer Tools";

// The swatches of the colour pickers, as the layout stores colours.
const QList<int>& swatches()
{
    // Built on the first call and shared afterwards. The values double as gallery item ids in
    // fillSwatches(), so each colour may appear only once.
    static const QList<int> colours = {
        report::rgbValue(0, 0, 0),       report::rgbValue(128, 128, 128), report::rgbValue(192, 192, 192), report::rgbValue(255, 255, 255),
        report::rgbValue(128, 0, 0),     report::rgbValue(255, 0, 0),     report::rgbValue(255, 128, 0),   report::rgbValue(255, 255, 0),
        report::rgbValue(0, 128, 0),     report::rgbValue(0, 255, 0),     report::rgbValue(0, 128, 128),   report::rgbValue(0, 255, 255),
        report::rgbValue(0, 0, 128),     report::rgbValue(0, 0, 255),     report::rgbValue(128, 0, 128),   report::rgbValue(255, 0, 255),
    };
    return colours;
}

// Gives a gallery one bordered square per colour, with the colour value itself as the item id, so
// a picked id is already the colour to store.
void fillSwatches(ribbon::GalleryItems& items)
{
    // A list that is already filled stays as it is; building the tab again with the same list
    // would otherwise add a second set of swatches.
    if (!items.items().isEmpty())
        return;
    items.setItemSize(QSize(18, 18));
    for (int colour : swatches()) {
        items.addItem(colour, QString());
        QPixmap swatch(16, 16);
        swatch.fill(report::colorOf(colour));
        QPainter p(&swatch);
        p.setPen(Qt::gray);
        // With a one pixel pen drawRect() covers one pixel more than the width and height given,
        // so 15 by 15 puts the outline exactly on the edge of the 16 by 16 picture.
        p.drawRect(0, 0, 15, 15);
        items.setPicture(colour, swatch);
    }
}

// Goes through millimetres and rounds to whole twips. At 1440 twips to the inch, A4 with its 210
// by 297 mm comes to 11906 by 16838.
QSizeF twipsOf(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return QSizeF(std::round(report::mmToTwips(mm.width())), std::round(report::mmToTwips(mm.height())));
}

// An empty name skips the lookup. Both an empty and an unknown name end in a null info, which is
// replaced by the default printer. The result is still null when the system has no default
// printer, so callers have to test isNull() before using it.
QPrinterInfo printerOf(const QString& name)
{
    const QPrinterInfo named = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    return named.isNull() ? QPrinterInfo::defaultPrinter() : named;
}

// A strip of square pictures cut into one picture per id.
void loadStrip(ribbon::IconStore& icons, const QString& path, const QList<int>& ids)
{
    // A file the SVG renderer accepts is drawn at its default size; anything else is read as an
    // ordinary image.
    QSvgRenderer renderer(path);
    QImage strip;
    if (renderer.isValid()) {
        strip = QImage(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so it is cleared first; otherwise the transparent
        // parts of the drawing would show leftovers.
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        renderer.render(&painter);
    } else {
        strip = QImage(path);
    }
    // The height gives the side of one square: a strip 16 high for 8 ids must be at least 128
    // wide. An image that failed to load has height 0, and a strip that is too short would leave
    // the last ids without a proper picture, so in both cases nothing is added.
    const int side = strip.height();
    if (side <= 0 || strip.width() < side * ids.size())
        return;
    for (int i = 0; i < ids.size(); ++i)
        icons.addPicture(ids.at(i), strip.copy(i * side, 0, side, side));
}

} // namespace

// The table loadPictures() works through. The first id of a row decides whether the row is already
// in the store, so a row needs at least one id. In the strip row the order of the ids is the order
// of the squares in the file; moving an id there gives it another picture. The plain numbers are
// the ids the build functions below give to their buttons.
const QList<DesignerPicture>& designerPictures()
{
    // Open, Save and Save As show the pictures the main ribbon loads for their ids.
    static const QList<DesignerPicture> pictures{
        {"ReportPreview32.png", {DesignerId::Preview}},
        {"ReportFormatBorder16.png", {DesignerId::FormatBorder}},
        {"GroupFont.png", {DesignerId::Bold, DesignerId::Italic, DesignerId::Underline, DesignerId::ForeColor, DesignerId::BackColor,
                           DesignerId::TextLeft, DesignerId::TextCenter, DesignerId::TextRight},
         true},
        {"autocolorblack16.png", {DesignerId::ForeAuto}},
        {"MoreColors16.png", {DesignerId::MoreForeColors, DesignerId::MoreBackColors}},
        {"autocolorwhite16.png", {DesignerId::BackAuto}},
        {"TransparentColor16.png", {DesignerId::Transparent}},
        {"textbox32.png", {1027}},
        {"label32.png", {1026}},
        {"checkbox16.png", {1028}},
        {"line16.png", {1030}},
        {"shape16.png", {1031}},
        {"image16.png", {1029}},
        {"subreport16.png", {1032}},
        {"pagebreak16.png", {1033}},
        {"barcode32.png", {1034}},
        {"script32.png", {DesignerId::Script}},
        {"ReportInsertSection32.png", {1063}},
        {"PageHeaderFooter32.png", {1064}},
        {"ReportHeaderFooter32.png", {1065}},
        {"ReportDeleteSection32.png", {1066}},
        {"SnapToGrid16.png", {1053}},
        {"alignleft16.png", {1045}},
        {"aligncenter16.png", {1050}},
        {"alignright16.png", {1046}},
        {"aligntop16.png", {1047}},
        {"alignmiddle16.png", {1049}},
        {"alignbottom16.png", {1048}},
        {"toGrid16.png", {1051}},
        {"centerinsection16.png", {1052}},
        {"BringToFront32.png", {1056}},
        {"SendToBack32.png", {1057}},
        {"ReportSameHeight16.png", {1059}},
        {"ReportSameWidth16.png", {1060}},
        {"ReportSameSize16.png", {1061}},
        {"PageSize32.png", {DesignerId::PaperSizes}},
        {"OrientationPortrait32.png", {DesignerId::Portrait}},
        {"OrientationLandscape32.png", {DesignerId::Landscape}},
        {"Margins32.png", {DesignerId::MarginsSelect}},
    };
    return pictures;
}

// The code stored with each paper is its Windows paper number, 0 where the size has none.
// fillPaperSizes() later compares this code with the report's own to find the entry to check.
QList<PaperEntry> printerPapers(const QString& printerName)
{
    QList<PaperEntry> papers;
    const QPrinterInfo printer = printerOf(printerName);
    if (printer.isNull())
        return papers;
    for (const QPageSize& size : printer.supportedPageSizes())
        papers << PaperEntry{size.windowsId(), size.name(), twipsOf(size)};
    return papers;
}

// A4 steps in at two points: when there is no printer at all, and when the printer reports a
// default size that is not valid.
QSizeF defaultPaperSize(const QString& printerName)
{
    const QPrinterInfo printer = printerOf(printerName);
    const QPageSize size = printer.isNull() ? QPageSize(QPageSize::A4) : printer.defaultPageSize();
    return twipsOf(size.isValid() ? size : QPageSize(QPageSize::A4));
}

// Appends the tab behind the existing ones, so the order of the calls in build() is the order on
// the ribbon. The id set here is the one tab() compares with.
ribbon::RibbonTab* DesignerRibbon::addTab(ribbon::RibbonBar& bar, const char* caption, int id)
{
    ribbon::RibbonTab* tab = bar.insertTab(bar.tabCount(), m_word(caption));
    tab->setId(id);
    tab->setContextCaption(m_word(kContext));
    tab->setContextColor(ribbon::ContextColor::Green);
    return tab;
}

// Works row by row and skips rows whose first id already has a picture, so building the tabs again
// does not read those files a second time. A file that was not found is looked for again at the
// next build, as its id still has no picture.
void DesignerRibbon::loadPictures(ribbon::RibbonBar& bar)
{
    ribbon::CommandBars* bars = bar.commandBars();
    if (!bars)
        return;
    ribbon::IconStore& icons = bars->icons();
    const QString folder = ribbon::IconStore::shippedFolder();
    bool loaded = false;
    for (const DesignerPicture& picture : designerPictures()) {
        if (icons.hasPicture(picture.ids.first()))
            continue;
        const QString path = ribbon::IconStore::findFile(folder, QLatin1String(picture.fileName));
        if (path.isEmpty())
            continue;
        if (picture.strip)
            loadStrip(icons, path, picture.ids);
        else
            icons.loadPicture(folder, QLatin1String(picture.fileName), picture.ids);
        loaded = true;
    }
    // One refresh after the loop serves all the new pictures; it is left out when no row was
    // loaded.
    if (loaded)
        bars->refreshIcons();
}

// Each tab is tested by itself, because a QPointer becomes null when its tab is destroyed
// elsewhere and only that tab then needs building. With all tabs present the call just looks for
// missing pictures and lays out the bar. The bar is remembered for remove().
void DesignerRibbon::build(ribbon::RibbonBar& bar)
{
    m_bar = &bar;
    loadPictures(bar);
    if (!m_designer) {
        m_designer = addTab(bar, "Designer", DesignerId::DesignerTab);
        buildDesignerTab(*m_designer);
        // Done only for a newly built tab, so a repeated call does not pull the user away from the
        // tab in use.
        bar.setSelectedTab(m_designer);
    }
    if (!m_alignment) {
        m_alignment = addTab(bar, "Alignment", DesignerId::AlignmentTab);
        buildAlignmentTab(*m_alignment);
    }
    if (!m_pageSetup) {
        m_pageSetup = addTab(bar, "Page Setup", DesignerId::PageSetupTab);
        buildPageSetupTab(*m_pageSetup);
    }
    bar.recalcLayout();
}

// May be called with some or all tabs absent, or after the bar is gone; the pointers are cleared
// in any case, so a later build() starts afresh.
void DesignerRibbon::remove()
{
    for (QPointer<ribbon::RibbonTab>* tab : {&m_designer, &m_alignment, &m_pageSetup}) {
        if (*tab && m_bar) {
            (*tab)->setSelected(false);
            // The position is read just before the removal, since taking out one tab moves those
            // behind it: with tabs at 5, 6 and 7, the second stands at 5 once the first is gone.
            m_bar->removeTab((*tab)->position());
        }
        *tab = nullptr;
    }
    // One of the removed tabs may have been the selected one, so the selection goes to the first
    // tab left, if there is one.
    if (m_bar && m_bar->tab(0))
        m_bar->setSelectedTab(m_bar->tab(0));
}

// True as soon as one tab exists. It does not promise the full set, so test tab(id) when a certain
// tab is needed.
bool DesignerRibbon::isBuilt() const
{
    return m_designer || m_alignment || m_pageSetup;
}

ribbon::RibbonTab* DesignerRibbon::tab(int id) const
{
    for (ribbon::RibbonTab* t : {m_designer.data(), m_alignment.data(), m_pageSetup.data()})
        if (t && t->id() == id)
            return t;
    return nullptr;
}

// Gathers the matches in the order Designer, Alignment, Page Setup, skipping absent tabs. One id
// can have several controls: a colour picker's button and the gallery in its pop-up share theirs.
// Code that sets a state therefore loops over the result.
QList<RibbonControl*> DesignerRibbon::controls(int id) const
{
    QList<RibbonControl*> out;
    for (ribbon::RibbonTab* t : {m_designer.data(), m_alignment.data(), m_pageSetup.data()})
        if (t)
            for (RibbonGroup* g : t->groups())
                out << g->findControls(id, false, true);
    return out;
}

// The first match of controls(), or null when the id is on no built tab. Not enough for setting a
// state where an id has several controls.
RibbonControl* DesignerRibbon::control(int id) const
{
    const QList<RibbonControl*> all = controls(id);
    return all.isEmpty() ? nullptr : all.first();
}

// Both properties are written on each call, so a bit left out switches its property off: 1 enables
// and unchecks, 3 enables and checks, 0 disables and unchecks.
void DesignerRibbon::setStatus(int id, int status)
{
    for (RibbonControl* c : controls(id)) {
        c->setEnabled(status & VerbStatus::Enabled);
        c->setChecked(status & VerbStatus::Checked);
    }
}

// Clears only the checked mark; whether a button is enabled stays as setStatus() left it.
void DesignerRibbon::releaseToolbox()
{
    for (int id : toolboxIds())
        for (RibbonControl* c : controls(id))
            c->setChecked(false);
}

void DesignerRibbon::showPage(const report::PageSettings& page, const QLocale& locale)
{
    // Only a user-defined paper has a width and height to type in; for any other paper the two
    // boxes show its size but are disabled below.
    const bool ownSize = page.paperSize() == report::kPaperUserDefined;
    const QSizeF size = page.pageSize();
    // A stored width or height of 0 or less counts as not given, and that side is taken from
    // pageSize() instead. Each side is decided separately. All values are in twips and become
    // millimetre text only when written to the boxes.
    const std::pair<int, double> lengths[] = {
        {DesignerId::PaperWidth, page.paperWidth() > 0 ? page.paperWidth() : size.width()},
        {DesignerId::PaperHeight, page.paperHeight() > 0 ? page.paperHeight() : size.height()},
        {DesignerId::LeftMargin, page.leftMargin()},
        {DesignerId::RightMargin, page.rightMargin()},
        {DesignerId::TopMargin, page.topMargin()},
        {DesignerId::BottomMargin, page.bottomMargin()},
    };
    for (const auto& [id, twips] : lengths) {
        for (RibbonControl* c : controls(id)) {
            c->setText(millimetreText(twips, locale));
            if (id == DesignerId::PaperWidth || id == DesignerId::PaperHeight)
                c->setEnabled(ownSize);
        }
    }
    // Both orientation buttons are set each time, so turning the page also releases the button
    // that was checked before.
    for (RibbonControl* c : controls(DesignerId::Portrait))
        c->setChecked(page.orientation() == report::OrientationPortrait);
    for (RibbonControl* c : controls(DesignerId::Landscape))
        c->setChecked(page.orientation() == report::OrientationLandscape);
}

void DesignerRibbon::fillPaperSizes(ribbon::CommandBar& bar, const QList<PaperEntry>& papers, int paperCode)
{
    // Removes the first control until none is left. The others move up after each removal, so an
    // index counting upwards would skip every second one.
    while (bar.count() > 0)
        bar.removeControl(bar.control(0));
    // The paper code -1 stands for the printer's default paper and checks this entry.
    bar.addControl(ControlKind::Button, DesignerId::DefaultPaper, m_word("Default"))->setChecked(paperCode == -1);
    // The id carries the index: FirstPaper + 3 is papers.at(3). An id leads back to its paper only
    // while the same list in the same order is at hand, so refill the pop-up when the list
    // changes. The check mark goes by the paper's code, not its place.
    for (int i = 0; i < papers.size(); ++i)
        bar.addControl(ControlKind::Button, DesignerId::FirstPaper + i, papers.at(i).name)->setChecked(papers.at(i).code == paperCode);
}

void DesignerRibbon::buildDesignerTab(ribbon::RibbonTab& tab)
{
    RibbonGroup* file = tab.addGroup(m_word("File"), 1001);
    file->addControl(ControlKind::Button, DesignerId::Preview, m_word("Preview"));
    file->addControl(ControlKind::Button, DesignerId::Open, m_word("Open"));
    file->addControl(ControlKind::Button, DesignerId::Save, m_word("Save"));
    file->addControl(ControlKind::Button, DesignerId::SaveAs, m_word("Save As..."));

    RibbonGroup* font = tab.addGroup(m_word("Font"), 1004);
    font->setControlsGrouping(true);
    font->setOptionButtonVisible(true);
    font->optionButton()->setId(DesignerId::FontDialog);
    font->optionButton()->setCaption(m_word("Font Dialog"));
    font->optionButton()->setDescription(m_word("Show the Font dialog box"));
    RibbonControl* face = font->addControl(ControlKind::ComboBox, DesignerId::FontFace, m_word("Font Face"));
    face->setWidth(130);
    // Arial and Tahoma head the list whether or not the system has them; the installed families
    // follow.
    for (const QString& family : QStringList{QStringLiteral("Arial"), QStringLiteral("Tahoma")} + QFontDatabase::families())
        face->addListItem(family);
    face->setText(QStringLiteral("Tahoma"));
    RibbonControl* size = font->addControl(ControlKind::ComboBox, DesignerId::FontSize, m_word("Font Size"));
    size->setWidth(50);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addListItem(QString::number(points));
    size->setText(QStringLiteral("10"));
    font->addControl(ControlKind::Button, DesignerId::FormatBorder, m_word("Format Border"))->setBeginGroup(true);
    font->addControl(ControlKind::Button, DesignerId::Bold, m_word("&Bold"))->setBeginGroup(true);
    font->addControl(ControlKind::Button, DesignerId::Italic, m_word("&Italic"));
    font->addControl(ControlKind::Button, DesignerId::Underline, m_word("&Underline"));
    // The colour pickers: the button takes the last colour, its pop-up the swatches.
    const auto picker = [&](int id, const char* caption, QList<std::pair<int, const char*>> before, QList<std::pair<int, const char*>> after) {
        // Both lists of extra entries are pairs of id and caption: the first goes above the
        // swatches, the second below.
        RibbonControl* button = font->addControl(ControlKind::SplitButton, id, m_word(caption));
        ribbon::CommandBar* popup = button->commandBar();
        for (const auto& [itemId, itemCaption] : before)
            popup->addControl(ControlKind::Button, itemId, m_word(itemCaption));
        // The gallery gets the same id as its button, so a swatch and the button belong to one
        // command.
        RibbonControl* colours = popup->addControl(ControlKind::Gallery, id, QString());
        // The items are reached through the tab's ribbon, so the tab must already be on a bar;
        // build() sees to this by calling addTab() first.
        ribbon::GalleryItems* items = tab.ribbonBar()->commandBars()->galleryItems(id);
        fillSwatches(*items);
        colours->setItems(items);
        for (const auto& [itemId, itemCaption] : after)
            popup->addControl(ControlKind::Button, itemId, m_word(itemCaption));
    };
    picker(DesignerId::ForeColor, "Fore Color", {{DesignerId::ForeAuto, "Auto"}}, {{DesignerId::MoreForeColors, "More Colors..."}});
    picker(DesignerId::BackColor, "Background Color", {{DesignerId::BackAuto, "Auto"}},
           {{DesignerId::Transparent, "Transparent"}, {DesignerId::MoreBackColors, "More Colors..."}});
    font->addControl(ControlKind::Button, DesignerId::TextLeft, m_word("&Left"))->setBeginGroup(true);
    font->addControl(ControlKind::Button, DesignerId::TextCenter, m_word("&Center"));
    font->addControl(ControlKind::Button, DesignerId::TextRight, m_word("&Right"));

    RibbonGroup* tools = tab.addGroup(m_word("Toolbox"), 1025);
    // The array sets the order of the buttons, which is not that of the ids: TextBox, 1027, stands
    // before Label, 1026. The picture table uses the same ids, so change a number in both places.
    const std::pair<int, const char*> toolButtons[] = {{1027, "TextBox"},    {1026, "Label"},      {1028, "Check Box"},
                                                       {1030, "Line"},       {1031, "Shape"},      {1029, "Image"},
                                                       {1032, "Sub Report"}, {1033, "Page Break"}, {1034, "Bar Code"},
                                                       {DesignerId::Script, "Script"}};
    for (const auto& [id, caption] : toolButtons)
        tools->addControl(ControlKind::Button, id, m_word(caption));

    RibbonGroup* sections = tab.addGroup(m_word("Sections"), 1062);
    sections->addControl(ControlKind::Button, 1063, m_word("Insert Group"));
    sections->addControl(ControlKind::Button, 1064, m_word("Page Header/Footer"));
    sections->addControl(ControlKind::Button, 1065, m_word("Report Header/Footer"));
    sections->addControl(ControlKind::Button, 1066, m_word("Delete Section"));
}

void DesignerRibbon::buildAlignmentTab(ribbon::RibbonTab& tab)
{
    RibbonGroup* align = tab.addGroup(m_word("Align"), 1044);
    // Listed in display order, with ids that jump about; the caption belongs to the id beside it,
    // so move the pairs as a whole.
    const std::pair<int, const char*> aligns[] = {{1053, "Snap To Grid"}, {1045, "Align Left"},   {1050, "Align Center"},
                                                  {1046, "Align Right"},  {1047, "Align Top"},    {1049, "Align Middle"},
                                                  {1048, "Align Bottom"}, {1051, "To Grid"},      {1052, "Center Section"}};
    for (const auto& [id, caption] : aligns)
        align->addControl(ControlKind::Button, id, m_word(caption));
    RibbonGroup* location = tab.addGroup(m_word("Location"), 1055);
    location->addControl(ControlKind::Button, 1056, m_word("Bring to Front"));
    location->addControl(ControlKind::Button, 1057, m_word("Send to Back"));
    RibbonGroup* size = tab.addGroup(m_word("Size"), 1055);
    size->addControl(ControlKind::Button, 1059, m_word("Make Same Height"));
    size->addControl(ControlKind::Button, 1060, m_word("Make Same Width"));
    size->addControl(ControlKind::Button, 1061, m_word("Make Same Size"));
}

// The boxes made here stay without a value until showPage() writes the lengths of a page into
// them.
void DesignerRibbon::buildPageSetupTab(ribbon::RibbonTab& tab)
{
    RibbonGroup* paper = tab.addGroup(m_word("Paper Size"), 1067);
    // Gets no entries here, as they depend on the printer; fillPaperSizes() supplies them.
    paper->addControl(ControlKind::Popup, DesignerId::PaperSizes, m_word("Paper Size"));
    RibbonControl* width = paper->addControl(ControlKind::Edit, DesignerId::PaperWidth, m_word("Paper Width"));
    width->setWidth(128);
    width->setBeginGroup(true);
    paper->addControl(ControlKind::Edit, DesignerId::PaperHeight, m_word("Paper Height"))->setWidth(128);

    RibbonGroup* orientation = tab.addGroup(m_word("Paper Orientation"), 1077);
    orientation->addControl(ControlKind::Button, DesignerId::Portrait, m_word("Portrait"));
    orientation->addControl(ControlKind::Button, DesignerId::Landscape, m_word("Landscape"));

    RibbonGroup* margins = tab.addGroup(m_word("Margins"), 1081);
    RibbonControl* presets = margins->addControl(ControlKind::Popup, DesignerId::MarginsSelect, m_word("Margins Select"));
    // Unlike the papers, the margin presets do not vary, so their pop-up is filled once, here.
    const std::pair<int, const char*> presetItems[] = {
        {1071, "Standard Margins"}, {1072, "Wide Margins"}, {1073, "Narrow Margins"}, {DesignerId::AbsentMargins, "Absent Margins"}};
    for (const auto& [id, caption] : presetItems)
        presets->commandBar()->addControl(ControlKind::Button, id, m_word(caption));
    const std::pair<int, const char*> boxes[] = {
        {DesignerId::LeftMargin, "Left Margin"}, {DesignerId::RightMargin, "Right Margin"}, {DesignerId::TopMargin, "Top Margin"}, {DesignerId::BottomMargin, "Bottom Margin"}};
    for (const auto& [id, caption] : boxes) {
        RibbonControl* box = margins->addControl(ControlKind::Edit, id, m_word(caption));
        box->setWidth(128);
        // A group begins at Left and at Top, which splits the four boxes into the pairs Left and
        // Right, Top and Bottom.
        box->setBeginGroup(id == DesignerId::LeftMargin || id == DesignerId::TopMargin);
    }
}

} // namespace orv
