#pragma once

#include <QDialog>

#include <optional>

struct JobScan;
class QListWidget;
class QPushButton;

// Lists the graphics of a label job, one line each, for the user to pick the one to open.
class frm_PickGraphic : public QDialog {
    Q_OBJECT

public:
    frm_PickGraphic(const JobScan& job, const QString& jobName, QWidget* parent = nullptr);

    // The place of the chosen graphic among the job's listed ones, once OK has closed the window.
    std::optional<qsizetype> Chosen() const { return m_chosen; }

private:
    void createControls();
    void Load(const JobScan& job);
    void btn_OK_Click();
    void lst_Graphics_SelectionChanged();

    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    std::optional<qsizetype> m_chosen;
};
