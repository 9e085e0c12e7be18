#pragma once
#include <QList>
#include <QLocale>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/report/report_control.h"

class QObject;

namespace orv::report {
class PageSettings;
} // namespace orv::report

namespace orv {

class DesignerDocument;

// The ids of the designer's ribbon controls. The range 1000 to 1999 belongs to the designer:
// the main window hands every control of it to the designer before the dispatcher.
namespace DesignerId {
constexpr int First = 1000;
constexpr int Last = 1999;
constexpr int DesignerTab = 1000;
constexpr int AlignmentTab = 1042;
constexpr int PageSetupTab = 1043;
constexpr int Save = 1002;
constexpr int SaveAs = 1003;
constexpr int FontFace = 1005;
constexpr int FontSize = 1006;
constexpr int Bold = 1007;
constexpr int Italic = 1008;
constexpr int Underline = 1009;
constexpr int ForeColor = 1010;
constexpr int BackColor = 1011;
constexpr int FontDialog = 1012;
constexpr int TextLeft = 1022;
constexpr int TextRight = 1023;
constexpr int TextCenter = 1024;
constexpr int Open = 1035;
constexpr int Script = 1036;
constexpr int Transparent = 1037;
constexpr int BackAuto = 1038;
constexpr int ForeAuto = 1039;
constexpr int MoreForeColors = 1040;
constexpr int MoreBackColors = 1041;
constexpr int FormatBorder = 1054;
constexpr int PaperSizes = 1068;
constexpr int Portrait = 1069;
constexpr int Landscape = 1070;
constexpr int StandardMargins = 1071;
constexpr int AbsentMargins = 1074;
constexpr int PaperWidth = 1075;
constexpr int PaperHeight = 1076;
constexpr int TopMargin = 1077;
constexpr int BottomMargin = 1078;
constexpr int LeftMargin = 1079;
constexpr int RightMargin = 1080;
constexpr int Preview = 1081;
constexpr int MarginsSelect = 1082;
constexpr int DefaultPaper = 1100;
constexpr int FirstPaper = 1101;
constexpr int LastPaper = 1199;
} // namespace DesignerId

// The designer's own commands, by the numbers its ribbon controls carry them under.
enum class DesignerVerb {
    DeleteSection = 9,
    ReportHeaderFooter = 10,
    PageHeaderFooter = 11,
    InsertGroup = 12,
    SnapToGrid = 19,
    Script = 21,
    AlignLefts = 22,
    AlignRights = 23,
    AlignCenters = 24,
    AlignTops = 25,
    AlignMiddles = 26,
    AlignBottoms = 27,
    ToGrid = 28,
    CenterInSection = 29,
    SameWidth = 30,
    SameHeight = 31,
    SameSize = 32,
    BringToFront = 39,
    SendToBack = 40,
    FontName = 43,
    FontSize = 44,
    Bold = 45,
    Italic = 46,
    TextLeft = 47,
    TextCenter = 48,
    TextRight = 49,
    ForeColor = 50,
    BackColor = 51,
    FormatBorder = 54,
    Underline = 58,
};

// A ribbon control and the verb whose state it shows.
struct RibbonVerb {
    int id;
    DesignerVerb verb;
};
const QList<RibbonVerb>& ribbonVerbs();
std::optional<DesignerVerb> verbOfId(int id);

// A verb's state: bit 0 enabled, bit 1 checked.
namespace VerbStatus {
constexpr int Enabled = 1;
constexpr int Checked = 2;
} // namespace VerbStatus
int verbStatus(const DesignerDocument& doc, const QList<QObject*>& selection, DesignerVerb verb);

// The control kind a toolbox button draws (none for an id that is no tool).
std::optional<report::ControlKind> toolOfId(int id);
QList<int> toolboxIds();

// Which selected objects a formatting command touches: text controls (short), also shapes and
// pictures (long), also sections.
enum class FormatKinds { Short, Long, LongWithSections };
bool formatApplies(const QObject& object, FormatKinds kinds);

// What the executed control carries: the text of a box, the checked state of a button, the
// colour of a picker (0xBBGGRR as the layout stores colours).
struct DesignerInput {
    QString text;
    bool checked = false;
    std::optional<int> colour;
    QLocale locale;
};

// Runs a layout, formatting or page command of the designer's ribbon on the selection; false
// for an id that is none of them (files, tools, pop-ups, the paper list). Whatever changes is
// marked as an unsaved change.
bool runDesignerCommand(DesignerDocument& doc, const QList<QObject*>& selection, int id, const DesignerInput& in);

// Lengths: the layout keeps twips, the ribbon shows millimetres with two decimals.
double twipsFromMillimetres(double mm);
double millimetresFromTwips(double twips);
QString millimetreText(double twips, const QLocale& locale);
// The number a box starts with, read with the locale's decimal separator or "."; 0 when the
// text starts with none.
double readMillimetres(const QString& text, const QLocale& locale);

// A margin preset of the Margins pop-up, in whole millimetres.
struct MarginPreset {
    int id;
    int left;
    int right;
    int top;
    int bottom;
};
const QList<MarginPreset>& marginPresets();

// Takes a paper: its code (-1 the printer's default, 256 a size of the user's own) and its
// size in twips.
void choosePaper(DesignerDocument& doc, int code, const QSizeF& twips);

} // namespace orv
