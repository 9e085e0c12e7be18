#include "platform/ribbon/command_pictures.h"

namespace orv::ribbon {

const QList<CommandPicture>& commandPictures()
{
    // In load order. Ids from 10000 up are tooltip pictures (10000 + the control's id).
    static const QList<CommandPicture> pictures{
        {31, "PI32.png"}, {33, "SI32.png"}, {32, "GTN32.png"}, {34, "akt32.png"},
        {30, "uni32.png"}, {1, "PInew32.png"}, {2, "gtnnew32.png"}, {3, "SInew32.png"},
        {5, "aktnew32.png"}, {4, "aktnewrev32.png"}, {73, "point32.png"}, {82, "pointGroup32.png"},
        {72, "clients32.png"}, {70, "cligroups32.png"}, {81, "users32.png"}, {74, "edizmer32.png"},
        {71, "tovarlist32.png"}, {83, "TovarImport32.png"}, {336, "TovarImport32.png"}, {103, "MainForm32.png"},
        {52, "Approve32.png"}, {64, "ApproveFiscal32.png"}, {51, "edit32.png"}, {54, "delete32.png"},
        {53, "rollback32.png"}, {65, "controlbutton32.png"}, {5162, "controlbuttonremove32.png"}, {68, "docprint32.png"},
        {58, "refresh32.png"}, {35, "money32.png"}, {38, "produce.png"}, {100, "cardmove32.png"},
        {76, "settings.png"}, {22, "ProduceNew32.png"}, {84, "ProduceNew32.png"}, {5050, "aktnew32.png"},
        {5051, "MoneyNew32.png"}, {108, "RedFlag32.png"}, {106, "GreenFlag32.png"}, {107, "YellowFlag32.png"},
        {105, "NoFlag32.png"}, {75, "Articl32.png"}, {79, "Route32.png"}, {78, "Car32.png"},
        {101, "Tovar32.png"}, {11, "Tovarnew32.png"}, {37, "RouteList32.png"}, {39, "ClientOrder32.png"},
        {25, "ClientOrderNew32.png"}, {5172, "ClientOrderNew32.png"}, {300, "report32.png"}, {721, "ORVLogo.png"},
        {302, "copy16.png"}, {5161, "paste32.png"}, {5161, "paste16.png"}, {5167, "cut16.png"},
        {63, "PrinterQuick32.png"}, {57, "Printer.png"}, {5143, "printer.png"}, {319, "designer32.png"},
        {301, "search32.png"}, {303, "OnePage32.png"}, {304, "TwoPage32.png"}, {305, "FourPage32.png"},
        {307, "ReportExport32.png"}, {5144, "ReportExport32.png"}, {206, "TOC32.png"}, {316, "MoveNext32.png"},
        {318, "MoveLast32.png"}, {317, "MoveFirst32.png"}, {315, "MovePrev32.png"}, {36, "Vzr32.png"},
        {12, "ClientsNew32.png"}, {5104, "SIPayment32.png"}, {104, "vzr32.png"}, {16, "ArticlNew32.png"},
        {5105, "GridEdit32.png"}, {333, "rezerv.png"}, {334, "rezervRollBack.png"}, {14, "PointNew32.png"},
        {15, "EdIzmerNew32.png"}, {17, "KatNew32.png"}, {5137, "Help32.png"}, {500, "Creating32.png"},
        {5140, "SInew32.png"}, {5141, "DiscountCard32.png"}, {5145, "Calc32.png"}, {5146, "DeleteEmpty32.png"},
        {1035, "Open32.png"}, {1002, "Save32.png"}, {5403, "SaveAndClose32.png"}, {1003, "SaveAs32.png"},
        {5169, "ConvertToSQL32.png"}, {15013, "ToolTipInventoryGroup.png"}, {10103, "ToolTipReestr.png"}, {10030, "ToolTipInventoryGroup.png"},
        {10036, "ToolTipSettlements.png"}, {10001, "ToolTipPI.png"}, {15105, "ToolTipTovarSelector.png"}, {89, "PrinterSelect32.png"},
        {5405, "SaveAndCopy16.png"}, {5404, "Save16.png"}, {5417, "Tree32.png"}, {5413, "Barcode32.png"},
        {119, "Barcode32.png"}, {5407, "Copy16.png"}, {5408, "Paste16.png"}, {5411, "Scale16.png"},
        {5412, "Barcode16.png"}, {5415, "Print16.png"}, {5416, "Print16.png"}, {5406, "SaveAndNew16.png"},
        {5418, "delete32.png"},
    };
    return pictures;
}

} // namespace orv::ribbon
