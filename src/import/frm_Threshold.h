#pragma once

#include <QDialog>

#include <functional>

class QSlider;
class QSpinBox;

// Asks for the threshold level, 0 to 255, and has the level previewed as it changes.
class frm_Threshold : public QDialog {
    Q_OBJECT

public:
    using Preview = std::function<void(int level)>;

    // Starts at the level last accepted while the program runs, 128 at first, and previews it.
    explicit frm_Threshold(Preview preview, QWidget* parent = nullptr);

    int Level() const;

    void accept() override;

private:
    void createControls();
    void levelChanged(int level);

    Preview m_preview;
    QSlider* m_slider = nullptr;
    QSpinBox* m_spin = nullptr;
};
