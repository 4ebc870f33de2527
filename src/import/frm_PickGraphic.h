#pragma once

#include "document/LabelJobScan.h"

#include <QDialog>
#include <QList>
#include <QTimer>

#include <optional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Lists the graphics of a label job, one line each, for the user to pick the one to open. A
// filter narrows the list to the graphics whose name or place holds it, scanning the job again,
// so that every graphic can be reached however many the job holds. Typing goes to the filter,
// and the keys that move through a list move through this one from there.
class frm_PickGraphic : public QDialog {
    Q_OBJECT

public:
    frm_PickGraphic(const JobScan& job, const QString& jobPath, QWidget* parent = nullptr);

    // The chosen graphic, once OK has closed the window.
    std::optional<JobGraphic> Chosen() const { return m_chosen; }

    // Keeps the filter's text and the selected graphic for the next picker.
    void done(int result) override;
    static void ForgetKeptChoice();  // for a test that starts afresh

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void Load(const JobScan& job);
    void fld_Filter_Change();
    void applyFilter();
    void btn_OK_Click();
    void lst_Graphics_DblClick(QListWidgetItem* item);
    void lst_Graphics_SelectionChanged();
    void choose(int row);
    void selectPlace(std::optional<qint64> place);
    bool isChoosable(int row) const;

    QString m_jobPath;
    QList<JobGraphic> m_rows;  // of the list's lines, in order
    QLineEdit* m_filter = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QTimer m_filterDelay;
    std::optional<JobGraphic> m_chosen;
};
