#pragma once
#include <QString>

#include "commands/document_approval.h"
#include "support/scripted_ui.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/header_record.h"
#include "windowkit/command_window_members.h"
#include "windowkit/program_window.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "workstation/context.h"

namespace orv::test {

// A waybill window a test made itself, known to a registry of its own under its program name as
// the program's own windows are: what the approval command finds on the active window.
class RegisteredWaybillWindow : public ProgramWindow,
                                public ShowsDocument,
                                public SavesPendingEdits,
                                public RefreshesData,
                                public EditsInWaybillWindow {
public:
    RegisteredWaybillWindow(QString name, WaybillWindow& window) : m_name(std::move(name)), m_window(window) { m_registry.attach(this); }
    ~RegisteredWaybillWindow() override { m_registry.detach(this); }

    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return true; }
    void showWindow() override {}
    void unloadWindow() override { m_window.close(); }
    int headerNaklNumber() const override { return m_window.documentNumber(); }
    int headerNaklType() const override { return 0; }
    void savePendingEdits() override
    {
        m_window.saveLines();
        m_window.header().save();
    }
    void DataRefresh() override { m_window.DataRefresh(); }
    WaybillEditWindow* waybillEditor() override { return m_window.hasDocument() ? &m_window : nullptr; }

    // The Approve command with this window the active one.
    void approve(Context& ctx, ScriptedUiHost& ui, bool asFiscal = false)
    {
        ui.activeForm = m_name;
        approveActiveDocument(ctx, m_registry, entryPostings(), asFiscal);
    }

private:
    QString m_name;
    WaybillWindow& m_window;
    WindowRegistry m_registry;
};

} // namespace orv::test
