/*
 * Turns tables of menu rows into controls on a ribbon group, menu or pop-up. build() makes a Run
 * for one builder, which walks the rows in order, drops those whose condition refuses them, adds a
 * control for each of the others or a list made from data, and hangs child rows under the last
 * top-level control. A control is then filled according to its row, and a fill that opens a
 * further menu calls build() again. Data that changes comes in through BuildArgs, while
 * translation, pictures, refresh and error reports go through BuilderHost.
 */
#include "windowkit/gui/ribbon_rows.h"

#include "windowkit/gui/ribbon_builders.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/gallery_items.h"
#include "platform/ribbon/icon_store.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"

#include <iterator>
#include <stdexcept>

namespace orv::MenuCompiler {

using ribbon::CommandBar;
using ribbon::ControlKind;
using ribbon::RibbonControl;

namespace {

// The menu offset of a document made from the current one.
constexpr int FromCurrentOffset = 170;
// Lists made from data take the ids of their range from its first on; past its last, no
// command acts on an entry.
constexpr int PrinterButtons = Cmd::LastPrinter - Cmd::FirstPrinter + 1;
// Both ends of the range count, hence the plus one: a range from 10 to 14 holds 5 ids.
constexpr int PriceLevels = Cmd::LastPriceLevel - Cmd::FirstPriceLevel + 1;
constexpr int ZoomBoxWidth = 100;
constexpr int PercentBoxWidth = 60;
constexpr int StyleItemWidth = 72;
constexpr int StyleItemHeight = 56;
constexpr int StyleGalleryWidth = 235;
constexpr int StyleDropDownHeight = 170;
// The id of a control that stands for no command; its one user, Save Style, is added disabled.
constexpr int NoCommandId = 0;

// One report style: the number that ties the gallery item to its picture, the caption to translate
// and the picture's file name. StyleFamilyStarts holds positions in the table below, which equal
// the style numbers as long as the rows stay in order without gaps.
struct StyleRow {
    int style;
    const char* caption;
    const char* picture;
};

// The report styles, family by family: the picture of each under the program's picture folder.
constexpr StyleRow ReportStyles[] = {
    {0, "Standard", "ReportStyleStandard.png"},
    {1, "Light Fill", "ReportStyleLightFill.png"},
    {2, "Light Fill - Accent 1", "ReportStyleAccent1.png"},
    {3, "Light Fill - Accent 2", "ReportStyleAccent2.png"},
    {4, "Light Fill - Accent 3", "ReportStyleAccent3.png"},
    {5, "Light Fill - Accent 4", "ReportStyleAccent4.png"},
    {6, "Light Fill - Accent 5", "ReportStyleAccent5.png"},
    {7, "Light Fill - Accent 6", "ReportStyleAccent6.png"},
    {8, "Light List", "ReportStyleLightList.png"},
    {9, "Light List - Accent 1", "ReportStyleLightListAccent1.png"},
    {10, "Light List - Accent 2", "ReportStyleLightListAccent2.png"},
    {11, "Light List - Accent 3", "ReportStyleLightListAccent3.png"},
    {12, "Light List - Accent 4", "ReportStyleLightListAccent4.png"},
    {13, "Light List - Accent 5", "ReportStyleLightListAccent5.png"},
    {14, "Light List - Accent 6", "ReportStyleLightListAccent6.png"},
    {15, "Light Grid", "ReportStyleLightGrid.png"},
    {16, "Light Grid - Accent 1", "ReportStyleLightGridAccent1.png"},
    {17, "Light Grid - Accent 2", "ReportStyleLightGridAccent2.png"},
    {18, "Light Grid - Accent 3", "ReportStyleLightGridAccent3.png"},
    {19, "Light Grid - Accent 4", "ReportStyleLightGridAccent4.png"},
    {20, "Light Grid - Accent 5", "ReportStyleLightGridAccent5.png"},
    {21, "Light Grid - Accent 6", "ReportStyleLightGridAccent6.png"},
};
// Families start at these styles: the items of a family are added, then their pictures.
constexpr int StyleFamilyStarts[] = {0, 1, 8, 15, 22};

QString text(const char* word)
{
    return QString::fromUtf8(word);
}

// The work of one build() call. It keeps references to the arguments and the host, so it must not
// outlive them; a nested menu gets a Run of its own.
class Run {
public:
    Run(const BuildArgs& args, const BuilderHost& host) : m_args(args), m_host(host) {}

    // Adds the rows; false when a list made from data found nothing to list (no refresh then).
    bool rows(const Builder& builder, CommandBar& target)
    {
        if (builder.options & Builds::GroupedLayout) {
            if (auto* group = qobject_cast<ribbon::RibbonGroup*>(&target))
                group->setControlsGrouping(true);
        }
        // The top-level control that receives the child rows, and whether the latest top-level row
        // was wanted. When a pop-up is refused by its condition, its items are skipped too instead
        // of landing in the menu before it.
        RibbonControl* parent = nullptr;
        bool parentAdded = false;
        for (const MenuRow& row : builder.rows) {
            if (row.depth > 0 && !parentAdded)
                continue;
            const bool wanted = !row.condition || row.condition(m_args);
            if (row.depth == 0)
                parentAdded = wanted;
            if (!wanted)
                continue;
            if (isExpansion(row)) {
                // An empty list ends the whole builder: later rows and the option button are left
                // out as well, while controls added earlier stay.
                if (!expand(row, target))
                    return false;
                // A list row leaves parent as it was, so child rows must follow a row that adds a
                // control of its own.
                continue;
            }
            // Child rows need a parent of a kind that has a command bar, such as a pop-up or split
            // button; the pointer is used unchecked.
            CommandBar& bar = row.depth > 0 ? *parent->commandBar() : target;
            RibbonControl* added = add(row, bar);
            // Child rows never become parents, so one table gives a single level of nesting.
            // Deeper menus come from a Fill that builds another table.
            if (row.depth == 0)
                parent = added;
        }
        if (builder.optionTitle) {
            if (auto* group = qobject_cast<ribbon::RibbonGroup*>(&target)) {
                group->setOptionButtonVisible(true);
                group->optionButton()->setToolTipTitle(m_host.toolTip(text(builder.optionTitle)));
                group->optionButton()->setDescription(m_host.toolTip(text(builder.optionDescription)));
            }
        }
        return true;
    }

private:
    // The same Fill works in two ways. On a plain button row the entries go straight into the
    // target and the row itself gets no control; on another kind the control is added and fill()
    // builds the list into its menu.
    static bool isExpansion(const MenuRow& row)
    {
        return (row.fill == Fill::GridColumns || row.fill == Fill::DestinationPoints) && row.kind == ControlKind::Button;
    }

    QString captionOf(const MenuRow& row) const
    {
        return (row.flags & Row::Untranslated) ? text(row.caption) : m_host.caption(text(row.caption));
    }

    RibbonControl* add(const MenuRow& row, CommandBar& bar)
    {
        if (row.fill == Fill::StyleGallery)
            prepareStyleItems(bar);
        // Example: New Purchase Invoice is added as Cmd::NewPurchaseInvoice + 170 in a build from
        // the current document, and under its own id otherwise. The shift lets the receiver of the
        // command tell the two apart.
        const int id = (row.flags & Row::Offset) && m_args.fromCurrentDocument ? row.id + FromCurrentOffset : row.id;
        RibbonControl* c = bar.addControl(row.kind, id, captionOf(row));
        if (row.flags & Row::BeginsGroup)
            c->setBeginGroup(true);
        if (row.tipTitle) {
            const QString field = row.titleField == TipField::CommandBars ? QStringLiteral("CommandBars") : QStringLiteral("ToolTip");
            c->setToolTipTitle(m_host.translateWord(text(row.tipTitle), QStringLiteral("orv"), field));
        }
        if (row.description)
            c->setDescription(m_host.toolTip(text(row.description)));
        if (row.flags & Row::NoCommand)
            c->setEnabled(false);
        // Comes last, so for Fill::CardCopyState the state in the arguments overrides the
        // disabling by Row::NoCommand.
        fill(row, *c);
        return c;
    }

    // Nested builds catch and report their own failures, so a broken submenu does not stop the
    // rows that follow in the outer one.
    void fill(const MenuRow& row, RibbonControl& c)
    {
        switch (row.fill) {
        case Fill::None:
            return;
        case Fill::NewDocuments:
        case Fill::NewDocumentsFromCurrent: {
            // The arguments are shared and const, so the flag is set on a copy. Both cases set it
            // outright instead of inheriting it from the outer build.
            BuildArgs args = m_args;
            args.fromCurrentDocument = row.fill == Fill::NewDocumentsFromCurrent;
            build(CreateNewAnyDocumentDrop, *c.commandBar(), args, m_host);
            return;
        }
        case Fill::InventoryLists:
            build(CreateInventoryDrop, *c.commandBar(), m_args, m_host);
            return;
        case Fill::QuickInput:
            build(CreateQuickInputDrop, *c.commandBar(), m_args, m_host);
            return;
        case Fill::PriceUpdate:
            build(CreatePriceUpdateContext, *c.commandBar(), m_args, m_host);
            return;
        case Fill::ExportReport:
            build(CreateExportReportDrop, *c.commandBar(), m_args, m_host);
            return;
        case Fill::GridColumns:
            build(GridColumnsDrop, *c.commandBar(), m_args, m_host);
            return;
        case Fill::DestinationPoints:
            build(DestinationPointsDrop, *c.commandBar(), m_args, m_host);
            return;
        // Adds a button for each level of the range; a level without a name in the list gets an
        // empty caption.
        case Fill::PriceLevels:
            // The names as they stand now, shown as they are.
            for (int i = 0; i < PriceLevels; ++i)
                c.commandBar()->addControl(ControlKind::Button, Cmd::FirstPriceLevel + i, m_args.priceLevelNames.value(i));
            return;
        case Fill::Printers:
            addPrinters(*c.commandBar());
            return;
        // CommandBarEvents::zoom() reads these texts back: the first two are compared with their
        // translated captions, so both sides must translate alike, and the rest are read by their
        // leading number, "150%" as 150.
        case Fill::ZoomBox:
            c.setWidth(ZoomBoxWidth);
            c.setEditable(true);
            c.addListItem(m_host.caption(QStringLiteral("Whole Page")));
            c.addListItem(m_host.caption(QStringLiteral("Page Width")));
            for (const char* zoom : {"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%"})
                c.addListItem(text(zoom));
            return;
        // The text goes to CommandBarEvents::revaluate(), which takes a comma or a point as
        // decimal mark: "12,5" is 12.5.
        case Fill::PercentBox:
            c.setWidth(PercentBoxWidth);
            c.setEditable(true);
            c.setText(QStringLiteral("0"));
            return;
        case Fill::PageNumberBox:
            if (m_args.pageNumberBox)
                c.setHostedWidget(m_args.pageNumberBox);
            return;
        case Fill::StyleGallery:
            finishStyleGallery(c);
            return;
        case Fill::CardCopyState:
            c.setEnabled(m_args.cardCopyEnabled);
            return;
        }
    }

    // Called only for rows that pass isExpansion(), so whatever is not GridColumns is
    // DestinationPoints.
    bool expand(const MenuRow& row, CommandBar& bar)
    {
        return row.fill == Fill::GridColumns ? addColumns(bar) : addPoints(bar);
    }

    // The columns the user may show or hide: not the reserve batch columns, and not the
    // technical ones that can neither take the focus nor be resized. Each carries 2000 plus
    // its index, so a skipped column leaves a gap.
    bool addColumns(CommandBar& bar)
    {
        // Only a missing grid counts as nothing to list; a grid whose columns are all skipped
        // still returns true.
        if (!m_args.grid)
            return false;
        for (int i = 0; i < m_args.grid->columnCount(); ++i) {
            const GridColumn* column = m_args.grid->column(i);
            const QString field = column->dataField();
            if (field.startsWith(QStringLiteral("rezerv"), Qt::CaseInsensitive) ||
                field.startsWith(QStringLiteral("rez_list"), Qt::CaseInsensitive))
                continue;
            if (!column->canFocus() || !column->canResize())
                continue;
            // The id is taken from the index and not from a running count, so subtracting
            // FirstGridColumn gives back the column. With column 1 skipped, columns 0 and 2 get
            // 2000 and 2002.
            RibbonControl* c = bar.addControl(ControlKind::Button, Cmd::FirstGridColumn + i, column->caption());
            // Past the last column a command can act on, the entry cannot do anything.
            if (Cmd::FirstGridColumn + i > Cmd::LastGridColumn)
                c->setEnabled(false);
        }
        return true;
    }

    bool addPoints(CommandBar& bar)
    {
        if (!m_args.points || m_args.points->isEmpty())
            return false;
        int id = Cmd::FirstDestinationPoint;
        for (const QVariant& name : *m_args.points) {
            // The throw is caught in build() and reported under the builder's name. Points added
            // before the unnamed one stay in the menu.
            if (name.isNull())
                throw std::runtime_error("a department has no name");
            RibbonControl* c = bar.addControl(ControlKind::Button, id, name.toString());
            if (id > Cmd::LastDestinationPoint)
                c->setEnabled(false);
            ++id;
        }
        return true;
    }

    void addPrinters(CommandBar& bar)
    {
        const PrinterList* printers = m_args.printers;
        if (!printers)
            return;
        const int n = printers->count();
        const QString current = printers->current();
        // Printers beyond the id range are left out altogether, unlike columns and points, which
        // are added disabled.
        for (int p = 0; p < n && p < PrinterButtons; ++p) {
            const QString name = printers->name(p);
            RibbonControl* c = bar.addControl(ControlKind::Button, Cmd::FirstPrinter + p, name);
            // When no listed name matches the current printer, no entry is checked.
            c->setChecked(name.compare(current, Qt::CaseInsensitive) == 0);
        }
    }

    // The item collection shared by both galleries: items and their pictures, family by
    // family. A picture that cannot be read ends the build before any gallery is added.
    void prepareStyleItems(CommandBar& bar)
    {
        // Fetched by Cmd::Styles here and by the control's id in finishStyleGallery(); both reach
        // the same collection because the Styles row carries that id without Row::Offset.
        ribbon::GalleryItems* items = bar.commandBars()->galleryItems(Cmd::Styles);
        items->setItemSize(QSize(StyleItemWidth, StyleItemHeight));
        items->setTransparentColor(QColor(255, 0, 255));
        const QString folder = m_host.pictureFolder().isEmpty() ? ribbon::IconStore::shippedFolder() : m_host.pictureFolder();
        // The last start is only an end mark, so five starts give four families; f = 1 covers
        // styles 1 to 7. A style added to the table is not shown until the end mark moves with it.
        for (int f = 0; f + 1 < int(std::size(StyleFamilyStarts)); ++f) {
            for (int s = StyleFamilyStarts[f]; s < StyleFamilyStarts[f + 1]; ++s)
                items->addItem(ReportStyles[s].style, m_host.translateWord(text(ReportStyles[s].caption), QStringLiteral("orv"), QString()));
            for (int s = StyleFamilyStarts[f]; s < StyleFamilyStarts[f + 1]; ++s)
                items->loadPicture(folder, text(ReportStyles[s].picture), ReportStyles[s].style);
        }
    }

    // Gives the ribbon gallery a drop-down with a taller copy of itself. Both share one item
    // collection and one control id, so a pick in either arrives as the same command.
    void finishStyleGallery(RibbonControl& gallery)
    {
        ribbon::CommandBars* bars = gallery.commandBars();
        ribbon::GalleryItems* items = bars->galleryItems(gallery.id());
        gallery.setItems(items);
        gallery.setWidth(StyleGalleryWidth);
        CommandBar* dropDown = bars->addCommandBar(QStringLiteral("Styles"), ribbon::BarPosition::Popup);
        gallery.setCommandBar(dropDown);
        RibbonControl* big = dropDown->addControl(ControlKind::Gallery, gallery.id(), QStringLiteral("Styles"));
        big->setWidth(StyleGalleryWidth);
        big->setHeight(StyleDropDownHeight);
        big->setItems(items);
        // No command saves a style: the button shows disabled.
        dropDown->addControl(ControlKind::Button, NoCommandId, m_host.caption(QStringLiteral("Save Style")))->setEnabled(false);
    }

    const BuildArgs& m_args;
    const BuilderHost& m_host;
};

} // namespace

// Exceptions from the rows or the refresh end here and go to the host with the builder's name.
// Nothing is rolled back: controls added before the failure remain in the target.
void build(const Builder& builder, CommandBar& target, const BuildArgs& args, const BuilderHost& host)
{
    const QString name = text(builder.name);
    try {
        Run run(args, host);
        // The rows must run first, since the refresh acts on the controls they add and is skipped
        // when a list had nothing to show.
        if (run.rows(builder, target) && (builder.options & Builds::EndsWithRefresh))
            host.barControlsUpdate(target);
    } catch (const std::exception& error) {
        host.reportError(name, QString::fromUtf8(error.what()));
    } catch (...) {
        host.reportError(name, QStringLiteral("unknown error"));
    }
}

} // namespace orv::MenuCompiler
