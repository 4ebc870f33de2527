#pragma once

#include <QLabel>

// A one-line label that keeps its whole text but, when that is wider than the label, paints it
// cut at the end with an ellipsis instead of clipped in the middle of a word.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
