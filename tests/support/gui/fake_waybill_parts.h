#pragma once
#include <functional>

#include "waybill/gui/waybill_window.h"

namespace orv::test {

// A waybill window's parts as a test gives them: the lines pane its hook makes (an empty pane
// without one) and the waybill tabs.
class HookedWaybillParts final : public WaybillWindowParts {
public:
    std::function<WaybillLinesPane(WaybillFrame& frame, QWidget* parent)> lines;

    WaybillLinesPane makeLines(WaybillFrame& frame, QWidget* parent) override { return lines ? lines(frame, parent) : WaybillLinesPane{}; }
    bool hasOwnTab() const override { return false; }
    ribbon::RibbonTab* contextTab(ribbon::RibbonBar&, const MenuCompiler::BuilderHost&, int) override { return nullptr; }
};

} // namespace orv::test
