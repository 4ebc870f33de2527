#pragma once

#include "document/GrfParser.h"
#include "forms/Forms.h"
#include "printer/GraphicListing.h"
#include "printer/PrinterAddress.h"
#include "printer/SendNotice.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QThread;

// Lists the graphics a printer stores, opens one as a new document and deletes one. It is not
// modal: the main window and its Send window stay usable, and a send lists again. Each exchange
// runs on a thread of its own with the hourglass; Close cancels it and closes once it has ended.
class frm_PrinterGraphics : public QDialog {
    Q_OBJECT

public:
    // How a fetched graphic becomes the document: the owner's save question, then the open.
    using Opener = std::function<void(const GrfParseResult& parsed)>;

    frm_PrinterGraphics(Opener opener, QWidget* parent = nullptr);
    ~frm_PrinterGraphics() override;

    bool Busy() const { return m_worker != nullptr; }

protected:
    void reject() override;

private:
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;

    void createControls();
    void Load();
    void btn_Refresh_Click();
    void btn_Open_Click();
    void btn_Delete_Click();
    void listAgainAfterSend();
    std::optional<PrinterAddress> chosenPrinter();
    std::optional<StoredGraphic> chosenGraphic() const;
    void showListing(const PrinterAddress& printer, const GraphicListing& listing);
    void showFailure(const QString& reason);
    void runInBackground(const QString& doing, Work work, std::function<void()> done);
    void enableCommands();

    Opener m_opener;
    QComboBox* m_printer = nullptr;
    QListWidget* m_graphics = nullptr;
    QLabel* m_free = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_delete = nullptr;
    QThread* m_worker = nullptr;
    std::optional<PrinterAddress> m_listed;  // the printer whose graphics are shown
    std::optional<GraphicListing> m_listing;
    QString m_freeText;
    bool m_closeWhenDone = false;
    bool m_sentMeanwhile = false;
    std::optional<Forms::BusyCursor> m_busy;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    SendListener m_otherPrograms;
};
