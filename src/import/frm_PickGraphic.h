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
// so that every graphic can be reached however many the job holds.
class frm_PickGraphic : public QDialog {
    Q_OBJECT

public:
    frm_PickGraphic(const JobScan& job, const QString& jobPath, QWidget* parent = nullptr);

    // The chosen graphic, once OK has closed the window.
    std::optional<JobGraphic> Chosen() const { return m_chosen; }

private:
    void createControls();
    void Load(const JobScan& job);
    void fld_Filter_Change();
    void applyFilter();
    void btn_OK_Click();
    void lst_Graphics_DblClick(QListWidgetItem* item);
    void lst_Graphics_SelectionChanged();
    void choose(int row);
    bool isChoosable(int row) const;

    QString m_jobPath;
    QList<JobGraphic> m_rows;  // of the list's lines, in order
    QLineEdit* m_filter = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QTimer m_filterDelay;
    std::optional<JobGraphic> m_chosen;
};
