#pragma once
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/menu_services.h"
#include "platform/ribbon/ribbon_types.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>

class QWidget;

namespace orv {
class DataGrid;
struct RecentDocumentEntry;
}

namespace orv::ribbon {
class CommandBar;
}

namespace orv::MenuCompiler {

// The printers a report can be sent to, in the order the printing system lists them.
class PrinterList {
public:
    virtual ~PrinterList() = default;
    virtual int count() const = 0;
    virtual QString name(int position) const = 0;
    // The printer the report prints on now.
    virtual QString current() const = 0;
};

// The windows a builder tells apart by who called it.
enum class CallerWindow { Other, ActEditor, OutgoingEditor, IncomingEditor };

// What the builders read besides their own tables: the caller's document type and window, the
// kind of database, and the live data of the lists made from data. A builder reads only the
// members its table names.
struct BuildArgs {
    int naklType = 0;
    // The new-document menu for a document made from the current one.
    bool fromCurrentDocument = false;
    // The document type of the act editor's own header row; empty when it has none open.
    std::optional<int> actType;
    CallerWindow caller = CallerWindow::Other;
    bool serverDatabase = false;
    // The starting enabled state of the card's "Save and Copy".
    bool cardCopyEnabled = true;
    // The grid whose columns are listed; null for none.
    const DataGrid* grid = nullptr;
    // The department names of the destination list, in order; null for none.
    const QList<QVariant>* points = nullptr;
    // The price level names as they stand when the group is built.
    QStringList priceLevelNames;
    const PrinterList* printers = nullptr;
    // The page-number box the report's jump group shows.
    QWidget* pageNumberBox = nullptr;
};

// What builders need of the program besides translation and error report: the refresh of a
// bar's control state that context menus end with, the folder of the program's pictures and
// the recent documents of the application menu.
class BuilderHost : public ribbon::MenuHost {
public:
    // Refreshes the enabled and checked state of the bar's controls from the commands.
    virtual void barControlsUpdate(ribbon::CommandBar& bar) const = 0;
    // The folder the pictures are read from; empty: the pictures shipped with the program.
    virtual QString pictureFolder() const = 0;
    // The entries of the application menu's recent-documents list, read each time it opens; a
    // failure is reported by the reader and gives none.
    virtual QList<RecentDocumentEntry> recentDocuments() const = 0;
};

// What a row does besides adding its control: a menu that fills its sub-bar, or settings of
// the control itself.
enum class Fill {
    None,
    NewDocuments,             // the new-document menu
    NewDocumentsFromCurrent,  // the same menu for a document made from the current one
    InventoryLists,
    QuickInput,
    PriceUpdate,
    ExportReport,
    GridColumns,
    DestinationPoints,
    PriceLevels,   // the five price level names, 5226-5230
    Printers,      // one button per printer, 120-136
    ZoomBox,       // width, editable, the zoom choices
    PercentBox,    // width 60, text 0
    PageNumberBox, // hosts the page-number box
    StyleGallery,  // the style items and the drop-down gallery
    CardCopyState, // enabled as the card asks
};

// Row flags.
namespace Row {
constexpr unsigned BeginsGroup = 1;
constexpr unsigned Untranslated = 2;
// The id takes the new-document menu's offset (170 for a document made from the current one).
constexpr unsigned Offset = 4;
// No command takes the id: the control shows disabled rather than doing nothing.
constexpr unsigned NoCommand = 8;
} // namespace Row

enum class TipField { ToolTip, CommandBars };

using RowCondition = bool (*)(const BuildArgs& args);

// One control of a builder's table. Depth 1 puts it on the sub-bar of the last row of depth 0.
struct MenuRow {
    int depth = 0;
    ribbon::ControlKind kind = ribbon::ControlKind::Button;
    CommandId id{};
    const char* caption = "";
    unsigned flags = 0;
    Fill fill = Fill::None;
    RowCondition condition = nullptr;
    const char* tipTitle = nullptr;
    TipField titleField = TipField::ToolTip;
    const char* description = nullptr;

    constexpr MenuRow when(RowCondition c) const { MenuRow r = *this; r.condition = c; return r; }
    constexpr MenuRow begins() const { MenuRow r = *this; r.flags |= Row::BeginsGroup; return r; }
    constexpr MenuRow tip(const char* title, TipField field = TipField::ToolTip) const
    {
        MenuRow r = *this;
        r.tipTitle = title;
        r.titleField = field;
        return r;
    }
    constexpr MenuRow describe(const char* text) const { MenuRow r = *this; r.description = text; return r; }
    constexpr MenuRow sub() const { MenuRow r = *this; r.depth = 1; return r; }
};

constexpr MenuRow button(CommandId id, const char* caption, unsigned flags = 0)
{
    return {0, ribbon::ControlKind::Button, id, caption, flags};
}
constexpr MenuRow control(ribbon::ControlKind kind, CommandId id, const char* caption, Fill fill = Fill::None, unsigned flags = 0)
{
    return {0, kind, id, caption, flags, fill};
}
constexpr MenuRow popup(CommandId id, const char* caption, Fill fill = Fill::None, unsigned flags = 0)
{
    return control(ribbon::ControlKind::Popup, id, caption, fill, flags);
}
constexpr MenuRow split(CommandId id, const char* caption, unsigned flags = 0)
{
    return control(ribbon::ControlKind::SplitButton, id, caption, Fill::None, flags);
}
constexpr MenuRow item(CommandId id, const char* caption, unsigned flags = 0)
{
    return button(id, caption, flags).sub();
}

// Builder options.
namespace Builds {
constexpr unsigned GroupedLayout = 1;   // the group draws its controls as compact rows
constexpr unsigned EndsWithRefresh = 2; // the control state of the target is refreshed at the end
} // namespace Builds

// A builder: its name (what its errors are reported under), its table, and how the target is
// prepared and finished.
struct Builder {
    const char* name;
    std::span<const MenuRow> rows;
    unsigned options = 0;
    // The option button of the group, shown with this tip when set.
    const char* optionTitle = nullptr;
    const char* optionDescription = nullptr;
};

// Adds the builder's rows to the target (a group or a bar) in order. An error ends only this
// builder: it is reported under the builder's name, the controls added before it stay and the
// caller goes on. A second call adds a second set.
void build(const Builder& builder, ribbon::CommandBar& target, const BuildArgs& args, const BuilderHost& host);

} // namespace orv::MenuCompiler
