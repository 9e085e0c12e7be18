#pragma once
#include <QDialog>

#include "exchange/ftp/file_transport.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace orv {

class Context;

// The small window of a file transfer ("frmFileTransport"): a status text and a progress bar
// that moves by itself until the first file and then by one step per file.
class FileTransportWindow : public QDialog, public TransportView {
    Q_OBJECT
public:
    explicit FileTransportWindow(Context& ctx, QWidget* parent = nullptr);

    void setShown(bool shown) override;
    void stopIdle() override;
    void setCaption(const QString& text) override;
    void setMaximum(int total) override;
    void step() override;
    void letEventsRun() override;

    QLabel* lblAction() const { return m_label; }
    QProgressBar* pbAction() const { return m_bar; }

private:
    QLabel* m_label;
    QProgressBar* m_bar;
    QTimer* m_idle;
};

} // namespace orv
