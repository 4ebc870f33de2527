#pragma once

#include "forms/Forms.h"
#include "printer/PrinterJob.h"
#include "printer/SendBytes.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QThread;

// Asks whether to send raw to a queue that has a driver; true for Yes.
bool SendRawAnyway(const CupsQueue& queue);

// Sends the document to a label printer, raw over TCP or as a raw job to a CUPS queue, and
// shows that it was sent, then what the printer says. The work runs on a thread of its own: the
// window stays responsive, and Close cancels it. The graphic is sent in the form chosen in
// cmb_Form, as graphicBytes gives it.
class frm_SendToPrinter : public QDialog {
    Q_OBJECT

public:
    explicit frm_SendToPrinter(GraphicBytes graphicBytes, QWidget* parent = nullptr);
    ~frm_SendToPrinter() override;

    // Whether a send or a status request is running.
    bool Busy() const { return m_worker != nullptr; }

protected:
    void reject() override;

private:
    void createControls();
    void Load();
    void listQueues();
    void btn_Send_Click();
    void btn_Status_Click();
    void send(const PrinterTarget& target);
    void showSent(const PrinterTarget& target, const PrinterReport& report);
    void askAfterSend(const PrinterTarget& target, const PrinterReport& sent);
    // The status, with the warning first and its icon beside it when there is one.
    void showStatus(const QString& text, const QString& warning = QString());
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;
    // Runs work on the worker thread, then done here; the window shows that it is busy, and the
    // text, meanwhile.
    void runInBackground(const QString& meanwhile, Work work, std::function<void()> done);
    void fillPrinters();

    const GraphicBytes m_graphicBytes;
    QComboBox* m_printer = nullptr;
    QComboBox* m_form = nullptr;
    QCheckBox* m_testLabel = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_ask = nullptr;
    QThread* m_worker = nullptr;
    bool m_awaitingStatus = false;  // the graphic was sent; the printer is asked how it is
    QStringList m_queues;
    std::optional<Forms::BusyCursor> m_busy;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    // Ends the listing of the queues when the window closes; the window does not wait for it.
    std::shared_ptr<std::atomic<bool>> m_listingEnded = std::make_shared<std::atomic<bool>>(false);
    CupsLimits m_limits;
};
