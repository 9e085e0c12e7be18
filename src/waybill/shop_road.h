#pragma once
#include <QString>

namespace orv {

class Workstation;

// The hand-over of a shop-desk sale to the cash register once its approval is committed.

// Copies the cash-register file in_chk.txt from the data folder into the folder the
// workstation parameter PathToFiscalPrinter names (the data folder by default), under the same
// name: written under a temporary name there and renamed into place, so the printer's driver
// never reads a half-written file. Nothing is copied when source and target are the same file.
// Empty when handed over, else what went wrong (the approval stands either way).
QString handOverCashRegisterFile(Workstation& workstation);

// The folder the fiscal printer reads.
QString fiscalPrinterFolder(Workstation& workstation);

} // namespace orv
